// The demonstration radio: a connection with no port whose text commands are applied to a
// map of canned replies and whose queries are answered from it, with S-meter values that
// move on every frequency query.
#include "rig/cat/Connection.h"

#include "rig/cat/ConnectionHelpers.h"

namespace {

using rigcat::StartsWithAny;

QString WithoutTerminator(const QString& str)
{
    return str.endsWith(';') ? str.left(str.size() - 1) : str;
}

// The command's parameters after the key, up to the first ";".
QString RestAfter(const QString& strCommand, int nKeyLength)
{
    const QString strRest = strCommand.mid(nKeyLength);
    const qsizetype nAt = strRest.indexOf(';');
    return nAt >= 0 ? strRest.left(nAt) : strRest;
}

QString Advance(const QString& strValue, unsigned int nModulo, int nDigits)
{
    const unsigned int n = (TextReplyNumber(strValue) + 1) % nModulo;
    return QString::number(n).rightJustified(nDigits, '0');
}

}  // namespace

void CConnection::LoadDemoReplies(const QStringList& lstLines)
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    for (const QString& strLine : lstLines) {
        if (strLine.isEmpty() || strLine.startsWith('#'))
            continue;
        const qsizetype nAt = strLine.indexOf('=');
        if (nAt < 0)
            continue;
        m_mapDemoReplies.insert(strLine.left(nAt), strLine.mid(nAt + 1));
    }
}

QString CConnection::DemoValue(const QString& strKey) const
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    return m_mapDemoReplies.value(strKey);
}

void CConnection::SetDemoValue(const QString& strKey, const QString& strValue)
{
    m_mapDemoReplies.insert(strKey, strValue);
}

void CConnection::DemoSetIfPosition(int nPosition, QChar ch)
{
    QString strIf = m_mapDemoReplies.value("IF");
    if (strIf.size() <= nPosition)
        return;  // too short to hold the field: left as it is
    strIf[nPosition] = ch;
    m_mapDemoReplies.insert("IF", strIf);
}

QString CConnection::SimulateElecraftQuery(const QString& strQuery)
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    const QString strKey = WithoutTerminator(strQuery);
    const QString strValue = m_mapDemoReplies.value(strKey);
    if (strKey == "FA")
        SetDemoValue("BG", Advance(m_mapDemoReplies.value("BG"), 13, 4));
    return strValue;
}

bool CConnection::SimulateElecraftCommand(const QString& strCommand)
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    const QString strHead = strCommand.left(2);
    QString strRest = RestAfter(strCommand, 2);
    if (strHead == "TX")
        DemoSetIfPosition(26, '1');
    else if (strHead == "RX")
        DemoSetIfPosition(26, '0');
    if (strHead == "FW")
        strRest += '1';
    if (strHead == "NB") {
        // The noise blanker cycles through its three settings.
        const QString strStored = m_mapDemoReplies.value("NB");
        const int nDigit = strStored.isEmpty() ? 0 : (strStored[0].digitValue() + 1) % 3;
        strRest = QString::number(nDigit < 0 ? 0 : nDigit) + strStored.mid(1);
    }
    const QString strWhole = WithoutTerminator(strCommand);
    if (strWhole == "SW09") {
        const QString strA = m_mapDemoReplies.value("FA");
        SetDemoValue("FA", m_mapDemoReplies.value("FB"));
        SetDemoValue("FB", strA);
    } else if (strWhole == "SW10") {
        SetDemoValue("FB", m_mapDemoReplies.value("FA"));
    }
    SetDemoValue(strHead, strRest);
    return true;
}

QString CConnection::DemoQueryLocked(const QString& strKey)
{
    return m_mapDemoReplies.value(strKey);
}

QString CConnection::SimulateTextQuery(const QString& strQuery)
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    const QString strKey = WithoutTerminator(strQuery);

    // 1. Yaesu band-pass and contour queries keyed by their first four characters.
    const int nDialect = DemoDialectOf(m_strModel);
    if (((nDialect == DemoFt2000 || nDialect == DemoFt450) && strKey.startsWith("BP")) ||
        (nDialect == DemoFt2000 && strKey.startsWith("CO"))) {
        const QString strShort = strKey.left(4);
        if (!m_mapDemoReplies.contains(strShort))
            SetDemoValue(strShort, QString());
        return m_mapDemoReplies.value(strShort);
    }
    // 2. Yaesu models with their own S-meter keys.
    if (nDialect == DemoFtdx || nDialect == DemoFt2000 || nDialect == DemoFt450) {
        const QString strValue = DemoQueryLocked(strKey);
        if (strKey == "FA")
            SetDemoValue("SM0", Advance(m_mapDemoReplies.value("SM0"), 255, 3));
        else if (strKey == "FB")
            SetDemoValue("SM1", Advance(m_mapDemoReplies.value("SM1"), 255, 3));
        return strValue;
    }
    QString strValue;
    if (HasModelTrait(m_strModel, TraitTextGainWithReceiver) && (strKey.startsWith("AG") || strKey.startsWith("SQ"))) {
        // 3. Gain and squelch per receiver.
        strValue = DemoQueryLocked(strKey.left(3));
    } else {
        // 4. Everything else from the map; meters read zero until set.
        if ((strKey == "RM" || strKey == "PC") && !m_mapDemoReplies.contains(strKey))
            strValue = "00000";
        else
            strValue = DemoQueryLocked(strKey);
    }
    // 5. The S-meter moves with every frequency query.
    if (strKey == "FA" || strKey == "FB") {
        const QString strMeter = HasModelTrait(m_strModel, TraitDemoSMeterSm0) ? "SM0" : "SM";
        SetDemoValue(strMeter, Advance(m_mapDemoReplies.value(strMeter),
                                       HasModelTrait(m_strModel, TraitDemoSMeterShortScale) ? 21 : 31, 4));
    }
    return strValue;
}

bool CConnection::SimulateTextCommand(const QString& strCommand)
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    const int nDialect = DemoDialectOf(m_strModel);
    if (nDialect == DemoFtdx) {
        const int nKey = StartsWithAny(strCommand, {"AG", "AN", "BC", "BP", "GT", "IS", "MD", "NB", "NR", "PA", "RG",
                                                    "RL", "SH", "SQ"})
                             ? 3
                             : 2;
        SetDemoValue(strCommand.left(nKey), RestAfter(strCommand, nKey));
        return true;
    }
    if (nDialect == DemoIfOnly) {
        // Only a frequency command has an effect, and only on the IF reply.
        if (strCommand.startsWith("FA")) {
            const QString strIf = m_mapDemoReplies.value("IF");
            SetDemoValue("IF", strCommand.mid(2, 11) + strIf.mid(11));
        }
        return true;
    }
    // The other Yaesu text models (the FTDX-5000 and FTDX-9000 were handled above).
    if (GetRadioFamily(m_strModel) == FamilyYaesuText) {
        const QString strWhole = WithoutTerminator(strCommand);
        if (strCommand.startsWith("FA")) {
            const QString strIf = m_mapDemoReplies.value("IF");
            SetDemoValue("IF", strIf.left(3) + strCommand.mid(2, 8) + strIf.mid(11));
        } else if (strWhole == "SV") {
            const QString strA = m_mapDemoReplies.value("FA");
            const QString strB = m_mapDemoReplies.value("FB");
            SetDemoValue("FA", strB);
            SetDemoValue("FB", strA);
            const QString strIf = m_mapDemoReplies.value("IF");
            SetDemoValue("IF", strIf.left(3) + strB + strIf.mid(11));
            return true;
        } else if (strWhole == "AB") {
            SetDemoValue("FB", m_mapDemoReplies.value("FA"));
            return true;
        } else if (strWhole == "AM") {
            return true;
        } else if (strCommand.startsWith("AN")) {
            const QChar ch = strCommand.size() > 3 ? strCommand[3] : QChar();
            if (ch == '1')
                SetDemoValue("AN", "010");
            else if (ch == '2')
                SetDemoValue("AN", "020");
            else if (ch == '5')
                SetDemoValue("AN", "011");
            return true;
        }
        int nKey = 2;
        if (StartsWithAny(strCommand, {"AG", "BC", "GT", "IS", "MD", "ML", "NA", "NL", "NR", "PA", "RF", "RG", "RI",
                                       "RL", "RM", "SH", "SQ"}))
            nKey = 3;
        else if (StartsWithAny(strCommand, {"BP", "CO"}))
            nKey = 4;
        else if (strCommand.startsWith("EX"))
            nKey = 5;
        SetDemoValue(strCommand.left(nKey), RestAfter(strCommand, nKey));
        return true;
    }

    // Every other model.
    const QString strWhole = WithoutTerminator(strCommand);
    if (strWhole == "VV") {
        const QString strIf = m_mapDemoReplies.value("IF");
        if (strIf.size() > 28 && strIf[28] == '1')
            SetDemoValue("FA", m_mapDemoReplies.value("FB"));
        else
            SetDemoValue("FB", m_mapDemoReplies.value("FA"));
        return true;
    }
    if (HasModelTrait(m_strModel, TraitTextMainSubReceivers) && (strCommand.startsWith("AG") || strCommand.startsWith("SQ"))) {
        SetDemoValue(strCommand.left(3), RestAfter(strCommand, 3));
        return true;
    }
    const QString strHead = strCommand.left(2);
    const QString strValue = RestAfter(strCommand, 2);
    SetDemoValue(strHead == "MW" ? "MR" + strCommand.mid(2, 4) : strHead, strValue);
    if (strHead == "TX")
        DemoSetIfPosition(26, '1');
    else if (strHead == "RX")
        DemoSetIfPosition(26, '0');
    else if (strHead == "FR" && !strValue.isEmpty())
        DemoSetIfPosition(28, strValue[0]);
    else if (strHead == "MD" && !strValue.isEmpty())
        DemoSetIfPosition(27, strValue[0]);
    return true;
}
