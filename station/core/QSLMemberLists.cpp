#include "station/core/QSLMemberLists.h"

#include "platform/DebugOutput.h"
#include "station/core/AppServices.h"
#include "station/core/Archive.h"
#include "station/core/FileStream.h"
#include "station/core/FrameworkException.h"
#include "station/core/IfcException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace {

constexpr uint32_t CurrentVersion = 3;

// A version 1 list: a string array, each string cut to 31 characters.
void ReadStringArray(CArchive& ar, CStringFixedArray& arr)
{
    const uint32_t nCount = ar.ReadCount();
    const int64_t nRemaining = ar.GetRemaining();
    if (nRemaining >= 0 && nCount > nRemaining)  // every string takes at least one byte
        throw CArchiveException(CArchiveException::EndOfFile);
    arr.SetSize(0);
    for (uint32_t i = 0; i < nCount; ++i)
        arr.Add(ar.ReadString());
}

}  // namespace

QSLMemberLists::QSLMemberLists() : m_strFilePath(DefaultFilePath())
{
    m_fnShowMessage = [](const QString& strText) { AppServices::ShowUserMessage(strText); };
}

QString QSLMemberLists::DefaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/ZLV Logbook/QSLCall.dat";
}

void QSLMemberLists::Load(double& dQSLDate, double& deQSLDate, double& dLoTWDate)
{
    bool bRewrite = false;
    {
        ifc::CFileStream file;
        ifc::CIfcFileException error;
        if (!file.Open(m_strFilePath, ifc::FileOpenMode::Read | ifc::FileOpenMode::ShareDenyWrite, &error)) {
            if (error.m_nCause != 2 && error.m_nCause != 3)  // a missing file is normal before the first download
                platform::OutputDebugText("QSLCall.dat: " + error.GetMessageText());
            return;
        }
        CArchive ar(file, CArchive::Load);
        uint32_t nVersion = 0;
        ar >> nVersion;
        if (nVersion < 1 || nVersion > CurrentVersion)
            return;

        // File order: QSL, eQSL, LoTW.
        double adDates[3] = {};
        CStringFixedArray aLists[3];
        for (int i = 0; i < 3; ++i) {
            ar >> adDates[i];
            if (nVersion == 1)
                ReadStringArray(ar, aLists[i]);
            else
                aLists[i].Serialize(ar);
        }
        bRewrite = nVersion < CurrentVersion;
        if (bRewrite)
            for (CStringFixedArray& arr : aLists)
                arr.Sort();

        m_arrQSL = std::move(aLists[0]);
        m_arreQSL = std::move(aLists[1]);
        m_arrLoTW = std::move(aLists[2]);
        dQSLDate = adDates[0];
        deQSLDate = adDates[1];
        dLoTWDate = adDates[2];
    }
    if (bRewrite)
        Save(dQSLDate, deQSLDate, dLoTWDate);
}

bool QSLMemberLists::Save(double dQSLDate, double deQSLDate, double dLoTWDate)
{
    const AppServices::CBusyScope busy;
    QDir().mkpath(QFileInfo(m_strFilePath).absolutePath());
    // Written beside the file and moved over it once complete, so a failed write leaves
    // the previous lists in place.
    const QString strNewPath = m_strFilePath + ".new";
    bool bWritten = false;
    {
        ifc::CFileStream file;
        if (!file.Open(strNewPath, ifc::FileOpenMode::Create | ifc::FileOpenMode::ShareDenyWrite)) {
            m_fnShowMessage(QStringLiteral("Couldn't create the file!"));
            return false;
        }
        try {
            CArchive ar(file, CArchive::Store);
            ar << CurrentVersion;
            ar << dQSLDate;
            m_arrQSL.Serialize(ar);
            ar << deQSLDate;
            m_arreQSL.Serialize(ar);
            ar << dLoTWDate;
            m_arrLoTW.Serialize(ar);
            bWritten = true;
        } catch (const ifc::CIfcException& e) {
            platform::OutputDebugText("QSLCall.dat: " + e.GetMessageText());
        }
    }
    if (!bWritten || std::rename(QFile::encodeName(strNewPath).constData(), QFile::encodeName(m_strFilePath).constData()) != 0) {
        QFile::remove(strNewPath);
        m_fnShowMessage(QStringLiteral("Couldn't create the file!"));
        return false;
    }
    return true;
}
