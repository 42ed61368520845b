// The text commands that the program's interpreter routes to a radio view: "get" answers
// come from the view's polled state (a few make one exchange with the radio), "set"
// commands are queued for the worker or, for a few, sent at once.
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"
#include "rig/radio-view/CwKeyerText.h"
#include "rig/radio-view/RadioView.h"
#include "rig/radio-view/TextCommandTokens.h"
#include "rig/requests/ButtonTables.h"
#include "rig/requests/DropdownTables.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/RequestRoutines.h"
#include "rig/requests/SliderTables.h"

namespace tct = TextCommandTokens;

namespace {

QString Joined(const QStringList& astr)
{
    return astr.join(QLatin1Char(','));
}

}  // namespace

QString CRadioView::OnListenerCommand(const QString& strCommand)
{
    const QStringList astrLower = tct::Split(strCommand.toLower());
    const QStringList astrExact = tct::Split(strCommand);
    if (astrLower[0] == QLatin1String("get"))
        return HandleTextGet(strCommand, astrLower, astrExact);
    if (astrLower[0] == QLatin1String("set"))
        return HandleTextSet(strCommand, astrLower, astrExact);
    return QString();
}

QString CRadioView::HandleTextGet(const QString& strCommand, const QStringList& astrLower, const QStringList& astrExact)
{
    const QString& strKey = astrLower[1];
    if (strKey == QLatin1String("m2")) {
        if (!m_pConnection)
            return QString();
        return m_pConnection->QueryRawCommand(QStringLiteral("RO;"));
    }
    if (strKey == QLatin1String("buttons")) {
        QStringList astrAll;
        QStringList astr;
        GetIcomMemoryButtonNames(m_strModel, astr);
        astrAll += astr;
        astr.clear();
        ButtonTable::GetButtonNames(GetButtonTable(), m_strModel, astr);
        astrAll += astr;
        astr.clear();
        GetVfoButtonNames(m_strModel, astr);
        astrAll += astr;
        for (const RadioViewCustomEntry& entry : std::as_const(m_customCommands))
            astrAll.append(entry.strName);
        for (const RadioViewCustomEntry& entry : std::as_const(m_customMacros))
            astrAll.append(entry.strName);
        return Joined(astrAll);
    }
    if (strKey == QLatin1String("dropdowns")) {
        QStringList astr;
        GetDropdownNames(m_strModel, astr);
        return Joined(astr);
    }
    if (strKey == QLatin1String("sliders")) {
        QStringList astr;
        GetLevelSliderNames(m_strModel, astr);
        return Joined(astr);
    }
    if (strKey == QLatin1String("radio"))
        return m_strModel;
    if (strKey == QLatin1String("context"))
        return QString::number(m_nOwnerContext);
    if (strKey == QLatin1String("frequency"))
        return QString::number(m_nFrequency);
    if (strKey == QLatin1String("mode")) {
        QString strMode;
        GetMode(0, strMode);
        return strMode;
    }
    if (strKey == QLatin1String("frequencies")) {
        if (m_bDualVfo)
            return QStringLiteral("%1-%2").arg(m_nFrequencyA).arg(m_nFrequencyB);
        return QStringLiteral("%1-0").arg(m_nFrequency);
    }
    if (strKey == QLatin1String("dropdown-list")) {
        QString strName;
        if (!tct::BracedArgument(strCommand, strName))
            return QString();
        QStringList astr;
        GetDropdownOptions(m_strModel, strName, astr);
        return Joined(astr);
    }
    if (strKey == QLatin1String("dropdown-text")) {
        QString strName;
        if (!tct::BracedArgument(strCommand, strName))
            return QString();
        strName = tct::Name(strName);
        const auto it = m_mapDropdownButton.constFind(strName);
        if (it == m_mapDropdownButton.constEnd())
            return QString();
        const qsizetype nBreak = it->indexOf(QLatin1Char('\n'));
        return nBreak > 0 ? it->left(nBreak) : *it;
    }
    if (strKey == QLatin1String("smeter-main"))
        return QStringLiteral("%1,%2,%3").arg(m_strSMeter).arg(uint32_t(m_nSMeterRaw)).arg(uint32_t(m_nSMeterMax));
    if (strKey == QLatin1String("button-select"))
        return QString::number(uint32_t(m_mapButtonState.value(tct::Name(astrExact[2]), 0)));
    if (strKey == QLatin1String("slider-range")) {
        const int nRow = FindSliderDefinition(tct::Name(astrExact[2]), tct::Name(astrExact[3]));
        const SliderDefinition* pRow = nRow >= 0 ? GetSliderDefinition(nRow) : nullptr;
        if (!pRow)
            return QStringLiteral("0,0,0");
        return QStringLiteral("%1,%2,%3")
            .arg(uint32_t(pRow->minimum))
            .arg(uint32_t(pRow->maximum))
            .arg(uint32_t(pRow->offset));
    }
    if (strKey == QLatin1String("slider-pos")) {
        const QString strSlider = tct::Name(astrExact[3]);
        if (strSlider.isEmpty())
            return QString();
        return SliderPosText(tct::Name(astrExact[2]), strSlider);
    }
    if (strKey == QLatin1String("user-active"))
        return QString::number(m_pHost->UserActiveWithin(tct::ParseInt(astrExact[2])) ? 1 : 0);
    if (strKey == QLatin1String("vfo-count"))
        return QString::number(TwoVfosShown() ? 2 : 1);
    return QString();
}

QString CRadioView::HandleTextSet(const QString& strCommand, const QStringList& astrLower, const QStringList& astrExact)
{
    const QString& strKey = astrLower[1];
    const QString strOk = QStringLiteral("OK");
    if (strKey == QLatin1String("m2")) {
        if (m_pConnection)
            m_pConnection->SendRawCommand(QStringLiteral("RO%1;").arg(tct::ParseInt(astrLower[2])),
                                          QStringLiteral("Rotator"));
        return strOk;
    }
    if (strKey == QLatin1String("block")) {
        BlockPolling(10);
        return strOk;
    }
    if (strKey == QLatin1String("unblock")) {
        m_bBlocked = false;
        return strOk;
    }
    if (strKey == QLatin1String("frequency-hz")) {
        OnSetFreq(0, static_cast<uint32_t>(tct::ParseInt(astrLower[2])));
        return strOk;
    }
    if (strKey == QLatin1String("frequencies-hz")) {
        const uint32_t nA = static_cast<uint32_t>(tct::ParseInt(astrLower[2]));
        const uint32_t nB = static_cast<uint32_t>(tct::ParseInt(astrLower[3]));
        // A view without an open connection has nothing to set; the reply is still "OK".
        if (m_pConnection) {
            if (TwoVfosShown()) {
                if (nA != 0)
                    m_pConnection->SetFrequency(0, nA);
                if (nB != 0)
                    m_pConnection->SetFrequency(1, nB);
            } else if (nA != 0) {
                m_pConnection->SetFrequency(0, nA);
            } else if (nB != 0) {
                m_pConnection->SetFrequency(1, nB);
            }
        }
        m_bKeepCycle = true;
        m_timerKeepCycle.stop();
        m_timerKeepCycle.start(2000);
        ReadFrequencies(true);
        QueueSMeterRead();
        return strOk;
    }
    if (strKey == QLatin1String("dropdown")) {
        if (!m_bClosing)
            Queue(ReqSetDropdown, tct::Name(astrExact[2]), tct::ParseInt(astrExact[4]), 0);
        return strOk;
    }
    if (strKey == QLatin1String("button-select")) {
        const QString strName = tct::Name(astrExact[2]);
        const int nValue = tct::ParseInt(astrExact[3]);
        for (const RadioViewCustomEntry& entry : std::as_const(m_customCommands)) {
            if (entry.strName == strName) {
                if (!m_bClosing)
                    Queue(ReqRawCommands, entry.strCommand, 0, 0);
                return strOk;
            }
        }
        for (int i = 0; i < m_customMacros.size(); ++i) {
            if (m_customMacros[i].strName == strName) {
                m_pHost->RunMacro(i);
                return strOk;
            }
        }
        QueueRequest(ReqPressButton, strName, nValue);
        return strOk;
    }
    if (strKey == QLatin1String("slider-pos")) {
        const QString strSlider = tct::Name(astrExact[3]);
        const int nRow = FindSliderDefinition(tct::Name(astrExact[2]), strSlider);
        if (nRow >= 0) {
            QueueRequestValues(ReqSetSlider, nRow, tct::ParseInt(astrExact[4]));
            for (const RadioViewSlider& slider : std::as_const(m_apSliderWindows)) {
                if (slider.bVisible && slider.strName == strSlider) {
                    RefreshAdv(slider.nDefinition);
                    break;
                }
            }
        }
        return strOk;
    }
    if (strKey == QLatin1String("ky-command"))
        return KeyCw(strCommand);
    if (strKey == QLatin1String("dxcspot")) {
        m_pHost->DxcSpot(astrLower[2], tct::ParseInt64(astrExact[3]), tct::ParseInt64(astrExact[4]));
        return strOk;
    }
    return QString();
}

QString CRadioView::SliderPosText(const QString& strModel, const QString& strSlider)
{
    BlockPolling(10);
    const int nRow = FindSliderDefinition(strModel, strSlider);
    QString strReply = QStringLiteral("4294967295,");
    // A view without an open connection has no value to read.
    if (nRow >= 0 && m_pConnection) {
        const int nRaw = ReadSliderValue(strModel, nRow, m_pConnection.get());
        QString strText;
        if (!FormatSliderValue(nRow, nRaw, m_strMode, strText))
            strText.clear();
        strReply = QStringLiteral("%1,%2").arg(uint32_t(nRaw)).arg(strText);
    }
    m_bBlocked = false;
    return strReply;
}

QString CRadioView::KeyCw(const QString& strCommand)
{
    using CwKeyerText::Keyer;
    QString strText;
    if (!TextCommandTokens::BracedArgument(strCommand, strText))
        strText = strCommand;
    strText = strText.toUpper();
    const Keyer eKeyer = CwKeyerText::KeyerOf(m_strModel);
    // A view without an open connection keys nothing and reports the keyer not ready.
    if (!m_pConnection)
        return QStringLiteral("0");
    CConnection& connection = *m_pConnection;

    if (eKeyer == Keyer::Icom) {
        CConnection::CExchangeLock lock(connection);
        if (strText == QLatin1String("@$@") || strText == QLatin1String("@"))
            return QStringLiteral("1");
        for (const QChar ch : std::as_const(strText)) {
            QByteArray aby;
            aby.append(char(connection.m_nCivAddress));
            aby.append(char(connection.m_nCivController));
            aby.append(char(0x17));
            aby.append(char(ch.toLatin1()));
            connection.SendCivCommand(aby, QStringLiteral("CW"));
        }
        m_bBlocked = false;
        return QStringLiteral("1");
    }

    BlockPolling(10);
    QString strStatus;
    if (eKeyer != Keyer::Orion) {
        CConnection::CExchangeLock lock(connection);
        strStatus = connection.QueryTextCommand(QStringLiteral("KY"));
        if (strStatus.endsWith(QLatin1Char(';')))
            strStatus.chop(1);
    }
    const bool bReady = eKeyer == Keyer::Orion || strStatus == QLatin1String("0") ||
                        (eKeyer == Keyer::Elecraft && strStatus == QLatin1String("2"));
    if (bReady) {
        if (eKeyer == Keyer::Orion) {
            const QString strKey = CwKeyerText::OrionText(strText);
            CConnection::CExchangeLock lock(connection);
            for (const QChar ch : strKey)
                connection.WriteTextLine(QStringLiteral("/") + ch + QLatin1Char('\r'));
            m_bBlocked = false;
            return QStringLiteral("1");
        }
        if (strText == QLatin1String("@$@")) {
            if (eKeyer == Keyer::Elecraft) {
                strStatus = strStatus == QLatin1String("2") ? QStringLiteral("0") : QStringLiteral("1");
            } else if (eKeyer == Keyer::PowerSdr) {
                CConnection::CExchangeLock lock(connection);
                strStatus = connection.QueryTextCommand(QStringLiteral("ZZKY"));
            }
        } else {
            QString strKey;
            if (eKeyer == Keyer::Elecraft)
                strKey = CwKeyerText::ElecraftText(strText);
            else
                strKey = CwKeyerText::KenwoodKeyText(eKeyer, strText);
            CConnection::CExchangeLock lock(connection);
            connection.SendTextCommand(QStringLiteral("KY ") + strKey.toUpper());
        }
    }
    m_bBlocked = false;
    return (strStatus == QLatin1String("0") || strStatus == QLatin1String("2")) ? QStringLiteral("1") : QStringLiteral("0");
}
