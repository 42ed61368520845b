#include "station/core/IfcException.h"

#include <algorithm>
#include <vector>
#include <utility>

namespace ifc {

bool CIfcException::GetErrorMessage(char16_t* pszBuffer, unsigned int nSize, unsigned int* pnHelpContext) const
{
    if (!pszBuffer || nSize == 0)
        return false;
    if (pnHelpContext)
        *pnHelpContext = 0;
    const QString strText = GetMessageText();
    const auto nCopy = std::min<qsizetype>(strText.size(), static_cast<qsizetype>(nSize) - 1);
    std::copy_n(strText.utf16(), nCopy, pszBuffer);
    pszBuffer[nCopy] = u'\0';
    return true;
}

const char* CIfcException::what() const noexcept
{
    m_abyWhat = GetMessageText().toUtf8();
    return m_abyWhat.constData();
}

int OsErrorToCause(int nOsError)
{
    static const std::vector<std::pair<int, std::vector<int>>> aTable = {
        {0, {0}},
        {2, {2, 6, 18, 107}},
        {3, {3, 15, 17, 34, 52, 53, 55, 67, 70, 85, 111, 123, 124, 125, 144, 154, 161, 206, 208, 267}},
        {4, {4, 36, 68, 113}},
        {5, {5, 12, 19, 29, 54, 58, 64, 65, 71, 80, 82, 86, 170, 183, 999}},
        {6, {11, 26, 60, 66, 114, 182, 191, 193}},
        {7, {16, 145}},
        {8, {62}},
        {9, {24, 25, 27, 30, 131, 132}},
        {10, {20, 21, 22, 23, 57, 59, 88, 117, 995, 996, 997}},
        {11, {32}},
        {12, {33, 108, 167}},
        {13, {39, 112}},
        {14, {38}},
    };
    for (const auto& [nCause, anErrors] : aTable)
        if (std::find(anErrors.begin(), anErrors.end(), nOsError) != anErrors.end())
            return nCause;
    return 1;
}

QString CIfcFileException::GetMessageText() const
{
    static const char* const apszFormats[] = {
        "No error occurred.",
        "An unknown error occurred while accessing \"%1\".",
        "\"%1\" not found.",
        "\"%1\" contains an incorrect path.",
        "Could not open \"%1\" because there are too many open files.",
        "Access to \"%1\" was denied.",
        "An incorrect file handle was associated with \"%1\".",
        "Could not remove \"%1\" because it is the current directory.",
        "Could not create \"%1\" because the directory is full.",
        "Seek failed on \"%1\".",
        "Encountered a hardware I/O error while accessing \"%1\".",
        "Encountered a sharing violation while accessing \"%1\".",
        "Encountered a locking violation while accessing \"%1\".",
        "Disk full while accessing \"%1\".",
        "Attempted to access \"%1\" past its end.",
    };
    if (m_nCause < 0 || m_nCause > 14)
        return {};
    const QString strFormat = QString::fromLatin1(apszFormats[m_nCause]);
    return m_nCause == 0 ? strFormat : strFormat.arg(m_strFileName);
}

void ThrowSimpleException(const QString& strText)
{
    throw CIfcSimpleException(strText);
}

void ThrowSimpleExceptionFmt(const char* pszFormat, int nValue)
{
    throw CIfcSimpleException(QString::asprintf(pszFormat, nValue));
}

void ThrowRegistryException(const QString& strText)
{
    throw CIfcRegistryException(strText);
}

void ThrowRegistryExceptionFmt(const char* pszFormat, const QString* pstrText)
{
    QString strMessage = QString::fromUtf8(pszFormat);
    if (pstrText)
        strMessage = QString::asprintf(pszFormat, pstrText->toUtf8().constData());
    throw CIfcRegistryException(strMessage);
}

void ThrowMemoryException()
{
    throw CIfcMemoryException();
}

void ThrowStreamException(const QString& strText)
{
    throw CIfcStreamException(strText);
}

}  // namespace ifc
