#include "rig/controls/CustomCommands.h"

#include "rig/controls/FileFunctions.h"

#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

namespace {

const QString kSeparator = QStringLiteral("-@-");

bool IsHexDigit(QChar ch)
{
    return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (ch >= QLatin1Char('a') && ch <= QLatin1Char('f')) ||
           (ch >= QLatin1Char('A') && ch <= QLatin1Char('F'));
}

// Hexadecimal bytes separated by "-", each of one or two digits.
bool ParseHexBytes(const QString& strPart, QByteArray& abyBytes)
{
    abyBytes.clear();
    const QStringList astrBytes = strPart.split(QLatin1Char('-'));
    for (const QString& strRaw : astrBytes) {
        const QString strByte = strRaw.trimmed();
        if (strByte.isEmpty() || strByte.size() > 2)
            return false;
        for (QChar ch : strByte) {
            if (!IsHexDigit(ch))
                return false;
        }
        abyBytes.append(static_cast<char>(strByte.toUInt(nullptr, 16)));
    }
    return true;
}

bool HasMarkerPlaceholder(const QString& strPart)
{
    static const QRegularExpression re(QStringLiteral("<[^>]*>|\\{[^}]*\\}"));
    return re.match(strPart).hasMatch();
}

bool IsPlainAscii(const QString& strPart)
{
    for (QChar ch : strPart) {
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7E)
            return false;
    }
    return true;
}

bool EncodePart(int nFamily, const QString& strPart, QByteArray& abyData)
{
    abyData.clear();
    if (HasMarkerPlaceholder(strPart))
        return false;
    switch (nFamily) {
    case CustomFamily::Icom:
        return ParseHexBytes(strPart, abyData);
    case CustomFamily::Yaesu:
        return ParseHexBytes(strPart, abyData) && abyData.size() == 5;
    case CustomFamily::Elecraft:
    case CustomFamily::Kenwood: {
        if (!IsPlainAscii(strPart) || strPart.contains(QLatin1Char('*')))
            return false;
        abyData = strPart.toLatin1();
        if (!abyData.endsWith(';'))
            abyData.append(';');
        return true;
    }
    case CustomFamily::TenTec: {
        if (!IsPlainAscii(strPart))
            return false;
        const qsizetype nX = strPart.indexOf(QLatin1Char('x'));
        if (nX < 0) {
            abyData = strPart.toLatin1();
        } else {
            abyData = strPart.left(nX).toLatin1();
            const QString strHex = strPart.mid(nX + 1).remove(QLatin1Char(' '));
            if (strHex.isEmpty() || strHex.size() % 2 != 0)
                return false;
            for (qsizetype i = 0; i < strHex.size(); i += 2) {
                if (!IsHexDigit(strHex.at(i)) || !IsHexDigit(strHex.at(i + 1)))
                    return false;
                abyData.append(static_cast<char>(strHex.mid(i, 2).toUInt(nullptr, 16)));
            }
        }
        abyData.append('\r');
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

const CCustom* CCustomList::FindByName(const QString& strTitle) const
{
    for (const CCustom& item : m_aItems) {
        if (item.m_strTitle == strTitle)
            return &item;
    }
    return nullptr;
}

void CCustomList::LoadCustomFile(const QString& strPath)
{
    DeleteAll();
    QStringList astrLines;
    CFileFunctions file(strPath, true);
    if (!file.ReadLines(astrLines))
        return;
    CCustom current;
    for (const QString& strLine : astrLines) {
        if (strLine == kSeparator) {
            AddCopy(current);
            current = CCustom();
            continue;
        }
        if (strLine.startsWith(QLatin1Char('#')) || strLine.size() < 3)
            continue;
        bool bOk = false;
        const int nCode = strLine.left(3).toInt(&bOk);
        if (!bOk)
            continue;
        const QString strValue = strLine.mid(4);
        if (nCode == 100)
            current.m_strTitle = strValue;
        else if (nCode == 101)
            current.m_strCommand = strValue;
        else if (nCode == 102)
            current.m_strDescription = strValue;
    }
}

bool CCustomList::SaveCustomFile(const QString& strPath, QString* pstrError) const
{
    QStringList astrLines;
    for (const CCustom& item : m_aItems) {
        astrLines << QStringLiteral("%1 %2").arg(100, 3, 10, QLatin1Char('0')).arg(item.m_strTitle)
                  << QStringLiteral("%1 %2").arg(101, 3, 10, QLatin1Char('0')).arg(item.m_strCommand)
                  << QStringLiteral("%1 %2").arg(102, 3, 10, QLatin1Char('0')).arg(item.m_strDescription)
                  << kSeparator;
    }
    WriteDefinitionFileHeader(astrLines, DefinitionFileType::CustomCommands);
    CFileFunctions file(strPath, true);
    const bool bOk = file.WriteLines(astrLines);
    if (pstrError)
        *pstrError = file.m_strReport;
    return bOk;
}

QString CustomDefinitionsPath(const QString& strModel)
{
    return RigDataFolder() + QStringLiteral("ZLV Custom Defs - %1.txt").arg(strModel);
}

void LoadCustomDefinitionsForModel(CCustomList& list, const QString& strModel)
{
    list.LoadCustomFile(CustomDefinitionsPath(strModel));
}

QString CustomCommandToEditText(const QString& strCommand)
{
    QString strText = strCommand;
    strText.replace(QLatin1Char(','), QStringLiteral("\r\n"));
    return strText;
}

bool CustomEditTextToCommand(const QString& strEdit, QString& strCommand, QString& strError)
{
    strError.clear();
    if (strEdit.contains(QLatin1Char(','))) {
        strError = QStringLiteral("Commas can not be used anywhere in the macro definition");
        return false;
    }
    QString strText = strEdit;
    strText.replace(QStringLiteral("\r\n"), QStringLiteral(","));
    strText.replace(QLatin1Char('\n'), QLatin1Char(','));
    strText.replace(QLatin1Char('\r'), QLatin1Char(','));
    strCommand = strText;
    return true;
}

bool CustomDefinitionComplete(const QString& strTitle, const QString& strCommand)
{
    return !strTitle.isEmpty() && !strCommand.isEmpty();
}

bool BuildCustomSteps(int nFamily, const QString& strCommand, std::vector<CustomStep>& aSteps, QString& strError)
{
    aSteps.clear();
    strError.clear();
    if (nFamily < CustomFamily::Icom || nFamily > CustomFamily::TenTec) {
        strError = QStringLiteral("User CAT commands are not available for this radio");
        return false;
    }
    std::vector<CustomStep> aBuilt;
    const QStringList astrParts = strCommand.split(QLatin1Char(','));
    for (const QString& strRaw : astrParts) {
        const QString strPart = strRaw.trimmed();
        if (strPart.isEmpty() || strPart.startsWith(QLatin1Char('#')))
            continue;
        CustomStep step;
        if (strPart.startsWith(QLatin1Char('@'))) {
            bool bOk = false;
            const int nMs = strPart.mid(1).trimmed().toInt(&bOk);
            if (!bOk || nMs < 0) {
                strError = QStringLiteral("Invalid pause \"%1\"").arg(strPart);
                return false;
            }
            step.m_nPauseMs = nMs;
        } else if (!EncodePart(nFamily, strPart, step.m_abyData)) {
            strError = QStringLiteral("The command \"%1\" is not complete or not valid for this radio").arg(strPart);
            return false;
        }
        aBuilt.push_back(step);
    }
    aSteps = std::move(aBuilt);
    return true;
}

bool SendCustomDefinition(const CCustom& definition, int nFamily, QIODevice& port, QString& strError,
                          const std::function<void(int)>& fnPause)
{
    std::vector<CustomStep> aSteps;
    if (!BuildCustomSteps(nFamily, definition.m_strCommand, aSteps, strError))
        return false;
    for (const CustomStep& step : aSteps) {
        if (step.m_nPauseMs >= 0) {
            if (fnPause)
                fnPause(step.m_nPauseMs);
            continue;
        }
        if (port.write(step.m_abyData) != step.m_abyData.size()) {
            strError = QStringLiteral("Error writing to the radio port");
            return false;
        }
    }
    return true;
}
