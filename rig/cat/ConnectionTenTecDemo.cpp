// The demonstration Ten-Tec radio ("Orion: Demo"): commands store their parameters under the
// key of the matching query in the connection's demo reply map, queries answer from it, and
// the S-meter moves with every VFO A frequency read.
#include "rig/cat/Connection.h"

#include "rig/cat/ConnectionHelpers.h"

#include <QTime>

namespace {

using rigcat::StartsWithAny;

// Command prefixes of the at-sign models that are keys longer than two characters, tried
// longest first.
const char* const g_apszFiveCharacterKeys[] = {"*RMNA", "*RMNB", "*RMNR", "*RSNA", "*RSNB", "*RSNR",
                                               "*RMAD", "*RMAH", "*RMAT", "*RSAD", "*RSAH", "*RSAT"};
const char* const g_apszFourCharacterKeys[] = {"*RMM", "*RSM", "*RMT", "*RST", "*RMN", "*RSN", "*RMS", "*RSS",
                                               "*RMG", "*RSG", "*RMA", "*RSA", "*RMF", "*RSF", "*TL1", "*TL2",
                                               "*TD1", "*TD2", "*RME", "*RMP", "*RSP", "*RMR", "*RMX", "*RSR"};
const char* const g_apszThreeCharacterKeys[] = {"*UR", "*UM", "*US", "*CS", "*CW", "*CT", "*CV", "*CD",
                                                "*CQ", "*CK", "*TK", "*TU", "*TM", "*TO", "*TP", "*TF",
                                                "*TV", "*TA", "*TG", "*TH", "*TT", "*TX", "*KV", "*UC"};

bool IsAtSignModel(const QString& strModel)
{
    return HasModelTrait(strModel, TraitTenTecAtSign);
}

}  // namespace

bool CConnection::SimulateTenTecCommand(const QString& strCommand)
{
    int nKeyLength = 2;
    if (IsAtSignModel(m_strModel)) {
        if (StartsWithAny(strCommand, g_apszFiveCharacterKeys))
            nKeyLength = 5;
        else if (StartsWithAny(strCommand, g_apszFourCharacterKeys))
            nKeyLength = 4;
        else if (StartsWithAny(strCommand, g_apszThreeCharacterKeys))
            nKeyLength = 3;
    }
    QString strKey = strCommand.left(nKeyLength);
    if (strKey.startsWith('*') || strKey.startsWith('#'))
        strKey[0] = '?';

    std::lock_guard<std::mutex> guard(m_lockMaps);
    m_mapDemoReplies.insert(strKey, strCommand.mid(nKeyLength));
    if (strCommand == "*TK")
        m_mapDemoReplies.insert("?S", "TF80R20S600");
    else if (strCommand == "*TU")
        m_mapDemoReplies.insert("?S", "RM10S5");
    return true;
}

QString CConnection::SimulateTenTecBinaryQuery(const QByteArray& abyQuery, int nCount)
{
    const QString strQuery = QString::fromLatin1(abyQuery);
    std::lock_guard<std::mutex> guard(m_lockMaps);
    const QString strValue = m_mapDemoReplies.value(strQuery);
    if (strQuery == "?A")
        MoveTenTecDemoSMeter();
    return strValue.left(2 * std::max(nCount, 0));
}

// Moves the simulated S-meter reading "?S" (the caller holds m_lockMaps).
void CConnection::MoveTenTecDemoSMeter()
{
    const QString strMeter = m_mapDemoReplies.value("?S");
    QString strNew;
    if (TenTecDialectOf(m_strModel) == TenTecArgonaut) {
        bool bOk = false;
        uint nValue = strMeter.toUInt(&bOk, 16) + 64;
        if (nValue > 4095)
            nValue = 0;
        strNew = QString::asprintf("%04X", nValue);
    } else if (IsAtSignModel(m_strModel)) {
        // A receive reading "RM<main>S<sub>" follows the clock; a transmit reading stays.
        if (strMeter.startsWith("RM") && strMeter.mid(2).indexOf('S', 1) >= 1) {
            const int nSecond = QTime::currentTime().second();
            const unsigned int nMain = 5u * static_cast<unsigned int>(std::max(nSecond % 15, 9));
            const unsigned int nSub = 5u * static_cast<unsigned int>(std::max((59 - nSecond) % 9, 1));
            strNew = QString::asprintf("RM%uS%u", nMain, nSub);
        }
    } else {
        bool bOk = false;
        uint nValue = strMeter.left(2).toUInt(&bOk, 16) + 1;
        if (nValue > 16)
            nValue = 0;
        strNew = QString::asprintf("%02x00", nValue);
    }
    if (!strNew.isEmpty())
        m_mapDemoReplies.insert("?S", strNew);
}
