#include "rig/cat/KenwoodOnOffButton.h"

#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"

QString CKenwoodOnOffButton::ChooseCommand(bool bOn) const
{
    const QString strOff = Off();
    return strOff.isEmpty() || bOn ? On() : strOff;
}

QString CKenwoodOnOffButton::FillPlaceholders(const QString& strCommand, const QString& strAnswer)
{
    QString str = strCommand;
    for (qsizetype i = 2; i < str.size(); ++i) {
        if (str[i] == '*' && i - 2 < strAnswer.size())
            str[i] = strAnswer[i - 2];
    }
    return str;
}

bool CKenwoodOnOffButton::IsOnState(const QString& strAnswer, const QString& strModel,
                                    const CConnection* pConnection) const
{
    const QString strSpec = OnState();
    if (strSpec.contains('|'))
        return strSpec.split('|').contains(strAnswer);
    if (strSpec.contains('-')) {
        if (strSpec == "-*-" && HasModelTrait(strModel, TraitTextMainSubReceivers)) {
            // The receiver rule: the answer holds the main receiver's setting in its first
            // two characters and the sub receiver's after them.
            const bool bMain = pConnection && pConnection->GetButtonState("Main") == 1;
            const bool bSub = pConnection && pConnection->GetButtonState("Sub") == 1;
            return (bMain && strAnswer.left(2) != "00") || (bSub && strAnswer.mid(2) != "00");
        }
        const QStringList lst = strSpec.split('-');
        const QString strValue = lst.value(0);
        const int nStart = lst.value(1).toInt();
        const int nLength = lst.value(2).toInt();
        const QString strPart = nStart < strAnswer.size() ? strAnswer.mid(nStart, nLength) : QString();
        return strPart == strValue;
    }
    return strAnswer == strSpec;
}

int CKenwoodOnOffButton::ReadState(CConnection& connection, const QString& strModel) const
{
    const QString strGet = Get();
    if (strGet.isEmpty())
        return 0;
    return IsOnState(connection.QueryTextCommand(strGet), strModel, &connection) ? 1 : 0;
}

bool CKenwoodOnOffButton::Press(CConnection& connection, bool bOn) const
{
    CConnection::CExchangeLock lock(connection);
    QString strCommand = ChooseCommand(bOn);
    if (strCommand.contains('*'))
        strCommand = FillPlaceholders(strCommand, connection.QueryTextCommand(Get()));
    return connection.SendTextCommand(strCommand);
}

QString CKenwoodOnOffButton::Describe(const QString& strTooltip) const
{
    return QString("On = %1,Off = %2,Get = %3,On = %4,Tooltip = %5").arg(On(), Off(), Get(), OnState(), strTooltip);
}

const OnOffButtonGroup* FindKenwoodOnOffModel(const QString& strModel)
{
    return g_mapKenwoodOnOffButtons.Find(strModel);
}

std::shared_ptr<const CKenwoodOnOffButton> FindKenwoodOnOffButton(const QString& strModel, const QString& strName)
{
    return g_mapKenwoodOnOffButtons.Find(strModel, strName);
}
