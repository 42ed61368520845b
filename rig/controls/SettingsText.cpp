#include "rig/controls/SettingsText.h"

#include "rig/controls/RigOptionStore.h"

#include <functional>
#include <vector>

namespace {

enum class Kind { Number, Text };

struct SettingEntry {
    QString strLabel;
    Kind eKind;
    std::function<QString(const CControlSettings&)> get;
    std::function<void(CControlSettings&, const QString&)> set;  // value already checked
    QString strFallbackOf;  // alternate colours: label of the ordinary colour
};

template <typename T>
SettingEntry Num(const char* pszName, T CControlSettings::*pMember)
{
    return {SettingLabel(QString::fromLatin1(pszName)), Kind::Number,
            [pMember](const CControlSettings& s) { return QString::number(static_cast<uint32_t>(s.*pMember)); },
            [pMember](CControlSettings& s, const QString& v) { s.*pMember = static_cast<T>(v.toUInt()); },
            QString()};
}

SettingEntry AltColour(const char* pszName, int64_t CControlSettings::*pMember)
{
    return {SettingLabel(QString::fromLatin1(pszName)), Kind::Number,
            [pMember](const CControlSettings& s) { return QString::number(static_cast<uint32_t>(s.*pMember)); },
            [pMember](CControlSettings& s, const QString& v) {
                const uint32_t n = v.toUInt();
                s.*pMember = n == 0xFFFFFFFFu ? -1 : static_cast<int64_t>(n);
            },
            QString()};
}

SettingEntry Flag(const char* pszName, bool CControlSettings::*pMember)
{
    return {SettingLabel(QString::fromLatin1(pszName)), Kind::Number,
            [pMember](const CControlSettings& s) { return QString::number(s.*pMember ? 1 : 0); },
            [pMember](CControlSettings& s, const QString& v) { s.*pMember = v.toUInt() == 1; }, QString()};
}

SettingEntry Text(const char* pszName, QString CControlSettings::*pMember)
{
    return {SettingLabel(QString::fromLatin1(pszName)), Kind::Text,
            [pMember](const CControlSettings& s) { return s.*pMember; },
            [pMember](CControlSettings& s, const QString& v) { s.*pMember = v; }, QString()};
}

SettingEntry AltButton(const char* pszKind, int i, COLORREF (CControlSettings::*pArray)[CControlSettings::kAltButtonSets],
                       const char* pszFallback)
{
    return {SettingLabel(QStringLiteral("m_colButtonAlt%1 %2").arg(QString::fromLatin1(pszKind)).arg(i)), Kind::Number,
            [pArray, i](const CControlSettings& s) { return QString::number((s.*pArray)[i]); },
            [pArray, i](CControlSettings& s, const QString& v) { (s.*pArray)[i] = v.toUInt(); },
            SettingLabel(QString::fromLatin1(pszFallback))};
}

#define ZLV_NUM(m) Num(#m, &CControlSettings::m)
#define ZLV_FLAG(m) Flag(#m, &CControlSettings::m)
#define ZLV_TEXT(m) Text(#m, &CControlSettings::m)

const std::vector<SettingEntry>& Table()
{
    static const std::vector<SettingEntry> s_table = [] {
        std::vector<SettingEntry> t{
            ZLV_NUM(m_colBarMeterBackground), ZLV_NUM(m_colBarMeterText), ZLV_NUM(m_colBarMeterBarsMin),
            ZLV_NUM(m_colBarMeterBarsMax), ZLV_NUM(m_colBarMeterFreeSpace), ZLV_NUM(m_nBarsMeterHighPosn),
            ZLV_FLAG(m_bBarsShowPeak), ZLV_TEXT(m_strFreqDspFont), ZLV_TEXT(m_strFreqDspAltFont),
            ZLV_NUM(m_colFreqDspBack), ZLV_NUM(m_colFreqDspText), ZLV_NUM(m_colFreqDspTagOn), ZLV_NUM(m_colFreqDspTagOff),
            AltColour("m_colFreqDspAltBack", &CControlSettings::m_colFreqDspAltBack),
            AltColour("m_colFreqDspAltText", &CControlSettings::m_colFreqDspAltText),
            AltColour("m_colFreqDspAltTagOn", &CControlSettings::m_colFreqDspAltTagOn),
            AltColour("m_colFreqDspAltTagOff", &CControlSettings::m_colFreqDspAltTagOff),
            ZLV_FLAG(m_bShowDropdowns), ZLV_FLAG(m_bShowMode), ZLV_FLAG(m_bShowModeBorder), ZLV_FLAG(m_bShowModeFull),
            ZLV_NUM(m_colBandBackground), ZLV_NUM(m_colBandInfo), ZLV_NUM(m_colBandLineActive),
            ZLV_NUM(m_colBandTextActive), ZLV_NUM(m_colBandInsideActive), ZLV_NUM(m_colBandLineNormal),
            ZLV_NUM(m_colBandTextNormal), ZLV_NUM(m_colBandInsideNormal), ZLV_NUM(m_colBandHotSpot),
            ZLV_NUM(m_colBandTitle), ZLV_NUM(m_colBandTitleButton), ZLV_NUM(m_colBandTitleInside),
            ZLV_NUM(m_colFineLine), ZLV_NUM(m_colFineText), ZLV_NUM(m_colFineInside), ZLV_NUM(m_colFineHotSpot),
            ZLV_TEXT(m_strBandFontBand), ZLV_TEXT(m_strBandFontBttn), ZLV_TEXT(m_strBandFontFreq),
            ZLV_TEXT(m_strBandFontInfo), ZLV_TEXT(m_strBandFontTitle), ZLV_NUM(m_colDspBackground),
            ZLV_NUM(m_colButtonFace), ZLV_NUM(m_colButtonText), ZLV_NUM(m_colButtonSelFace),
            ZLV_NUM(m_colButtonSelText), ZLV_TEXT(m_strButtonFont)};
        for (int i = 0; i < CControlSettings::kAltButtonSets; ++i) {
            t.push_back(AltButton("NorFace", i, &CControlSettings::m_colButtonAltNorFace, "m_colButtonFace"));
            t.push_back(AltButton("NorText", i, &CControlSettings::m_colButtonAltNorText, "m_colButtonText"));
            t.push_back(AltButton("SelFace", i, &CControlSettings::m_colButtonAltSelFace, "m_colButtonSelFace"));
            t.push_back(AltButton("SelText", i, &CControlSettings::m_colButtonAltSelText, "m_colButtonSelText"));
        }
        const std::vector<SettingEntry> tail{
            ZLV_FLAG(m_bSliderAdvListColours), ZLV_FLAG(m_bSliderCustomColours), ZLV_FLAG(m_bSliderRounded),
            ZLV_NUM(m_colSliderBorder), ZLV_NUM(m_colSliderBack), ZLV_NUM(m_colSliderLeft),
            ZLV_NUM(m_colSliderLeftText), ZLV_NUM(m_colSliderRight), ZLV_NUM(m_colSliderRightText),
            ZLV_TEXT(m_strSliderFont), ZLV_FLAG(m_bAdvNumValue), ZLV_NUM(m_nPaintTheme), ZLV_NUM(m_nSystemTheme)};
        t.insert(t.end(), tail.begin(), tail.end());
        return t;
    }();
    return s_table;
}

#undef ZLV_NUM
#undef ZLV_FLAG
#undef ZLV_TEXT

bool ValidNumber(const QString& strValue)
{
    if (strValue.isEmpty())
        return false;
    for (QChar ch : strValue) {
        if (!ch.isDigit() || ch.unicode() > 0x7F)
            return false;
    }
    bool bOk = false;
    strValue.toUInt(&bOk);
    return bOk;
}

// The value of a line for the label: the text after the label and one blank.
QString ValueOf(const QString& strLine, const QString& strLabel)
{
    QString strValue = strLine.mid(strLabel.size());
    if (strValue.startsWith(QLatin1Char(' ')))
        strValue.remove(0, 1);
    return strValue;
}

const QString kRegistryPrefix = QStringLiteral("Settings ");

}  // namespace

QString SettingLabel(const QString& strMember)
{
    return (strMember + QLatin1Char(' ')).leftJustified(30, QLatin1Char('.')) + QLatin1Char(':');
}

QStringList SettingLabels()
{
    QStringList astr;
    for (const SettingEntry& e : Table())
        astr << e.strLabel;
    return astr;
}

void ExchangeSettings(CControlSettings& settings, int nMode, QStringList& astrLines)
{
    switch (nMode) {
    case SettingsExchange::Defaults:
        settings = CControlSettings();
        break;
    case SettingsExchange::ApplyLines: {
        for (const SettingEntry& e : Table()) {
            bool bFound = false;
            for (const QString& strLine : astrLines) {
                if (!strLine.startsWith(e.strLabel))
                    continue;
                const QString strValue = ValueOf(strLine, e.strLabel).trimmed();
                if (e.eKind == Kind::Number && !ValidNumber(strValue))
                    continue;
                e.set(settings, e.eKind == Kind::Text ? ValueOf(strLine, e.strLabel) : strValue);
                bFound = true;
                break;
            }
            if (!bFound && !e.strFallbackOf.isEmpty()) {
                for (const SettingEntry& f : Table()) {
                    if (f.strLabel == e.strFallbackOf) {
                        e.set(settings, f.get(settings));
                        break;
                    }
                }
            }
        }
        break;
    }
    case SettingsExchange::LoadRegistry:
        for (const SettingEntry& e : Table()) {
            const QString strName = kRegistryPrefix + e.strLabel;
            if (!RigOptions::Exists(strName))
                continue;
            if (e.eKind == Kind::Text)
                e.set(settings, RigOptions::ReadString(strName, e.get(settings)));
            else
                e.set(settings, QString::number(static_cast<uint32_t>(
                                    RigOptions::ReadInt(strName, static_cast<int>(e.get(settings).toUInt())))));
        }
        break;
    case SettingsExchange::SaveRegistry:
        for (const SettingEntry& e : Table()) {
            const QString strName = kRegistryPrefix + e.strLabel;
            if (e.eKind == Kind::Text)
                RigOptions::WriteString(strName, e.get(settings));
            else
                RigOptions::WriteInt(strName, static_cast<int>(e.get(settings).toUInt()));
        }
        break;
    case SettingsExchange::MakeLines:
        astrLines.clear();
        for (const SettingEntry& e : Table())
            astrLines << e.strLabel + QLatin1Char(' ') + e.get(settings);
        break;
    default:
        break;
    }
}

bool CheckSettingsLines(const QStringList& astrLines, int* pnLine)
{
    bool bAny = false;
    for (int i = 0; i < astrLines.size(); ++i) {
        const QString& strLine = astrLines.at(i);
        for (const SettingEntry& e : Table()) {
            if (!strLine.startsWith(e.strLabel))
                continue;
            if (e.eKind == Kind::Number && !ValidNumber(ValueOf(strLine, e.strLabel).trimmed())) {
                if (pnLine)
                    *pnLine = i + 1;
                return false;
            }
            bAny = true;
            break;
        }
    }
    if (!bAny && pnLine)
        *pnLine = 0;
    return bAny;
}
