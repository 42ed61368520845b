#include "rig/controls/CustomAccelerators.h"

#include "rig/controls/FileFunctions.h"
#include "rig/controls/OptionArrays.h"

#include <QKeyEvent>

namespace {
const QString kParams = QStringLiteral("CCustomAccelerators::anParams");
const QString kTexts = QStringLiteral("CCustomAccelerators::astrText");
}  // namespace

QString FormatAcceleratorKey(uint32_t nCode)
{
    QStringList astrParts;
    if (nCode & AccelBits::Ctrl)
        astrParts << QStringLiteral("Ctrl");
    if (nCode & AccelBits::Alt)
        astrParts << QStringLiteral("Alt");
    if (nCode & AccelBits::Shift)
        astrParts << QStringLiteral("Shift");
    const uint32_t nKey = nCode & AccelBits::Key;
    astrParts << (nKey == 32 ? QStringLiteral("space") : QString(QChar(static_cast<char16_t>(nKey))));
    return astrParts.join(QStringLiteral(" + "));
}

uint32_t MakeAcceleratorCode(QChar chKey, bool bAlt, bool bCtrl, bool bShift)
{
    return chKey.unicode() | (bCtrl ? AccelBits::Ctrl : 0) | (bAlt ? AccelBits::Alt : 0) |
           (bShift ? AccelBits::Shift : 0);
}

uint32_t AcceleratorCodeFromKeyEvent(const QKeyEvent& event)
{
    const int nKey = event.key();
    QChar ch;
    if ((nKey >= Qt::Key_A && nKey <= Qt::Key_Z) || (nKey >= Qt::Key_0 && nKey <= Qt::Key_9) ||
        nKey == Qt::Key_Space)
        ch = QChar(static_cast<char16_t>(nKey));
    else if (event.text().size() == 1 && event.text().at(0).isPrint())
        ch = event.text().at(0).toUpper();
    else
        return 0;
    const Qt::KeyboardModifiers mods = event.modifiers();
    return MakeAcceleratorCode(ch, mods.testFlag(Qt::AltModifier), mods.testFlag(Qt::ControlModifier),
                               mods.testFlag(Qt::ShiftModifier));
}

void CCustomAccelerators::GetLists(QList<uint32_t>& anCodes, QStringList& astrKeys, QStringList& astrTexts) const
{
    anCodes.clear();
    astrKeys.clear();
    astrTexts.clear();
    for (auto it = m_map.cbegin(); it != m_map.cend(); ++it) {
        anCodes << it.key();
        astrKeys << FormatAcceleratorKey(it.key());
        astrTexts << it.value();
    }
}

void CCustomAccelerators::SaveOptions() const
{
    QList<uint32_t> anCodes;
    QStringList astrKeys;
    QStringList astrTexts;
    GetLists(anCodes, astrKeys, astrTexts);
    QList<int> anSigned;
    for (uint32_t n : anCodes)
        anSigned << static_cast<int>(n);
    WriteOptionIntArray(kParams, anSigned);
    WriteOptionStringArray(kTexts, astrTexts);
}

void CCustomAccelerators::LoadOptions()
{
    m_map.clear();
    QList<int> anCodes;
    QStringList astrTexts;
    ReadOptionIntArray(kParams, anCodes);
    ReadOptionStringArray(kTexts, astrTexts);
    const qsizetype n = std::min(anCodes.size(), astrTexts.size());
    for (qsizetype i = 0; i < n; ++i)
        m_map.insert(static_cast<uint32_t>(anCodes.at(i)), astrTexts.at(i));
}

QString CCustomAccelerators::Lookup(bool bAlt, bool bCtrl, uint32_t nKey) const
{
    const uint32_t nCode = nKey | (bCtrl ? AccelBits::Ctrl : 0) | (bAlt ? AccelBits::Alt : 0);
    return m_map.value(nCode);
}

void CCustomAccelerators::LoadFile(const QString& strPath)
{
    m_map.clear();
    QStringList astrLines;
    CFileFunctions file(strPath, true);
    if (file.ReadLines(astrLines)) {
        for (const QString& strLine : astrLines) {
            if (!strLine.startsWith(QStringLiteral("A=")))
                continue;
            const QString strRest = strLine.mid(2);
            const qsizetype nDash = strRest.indexOf(QLatin1Char('-'));
            if (nDash < 1)
                continue;
            bool bOk = false;
            const uint32_t nCode = strRest.left(nDash).trimmed().toUInt(&bOk);
            if (!bOk)
                continue;
            m_map.insert(nCode, strRest.mid(nDash + 1));
        }
    }
    SaveOptions();
}

bool CCustomAccelerators::SaveFile(const QString& strPath, QString* pstrError) const
{
    QStringList astrLines;
    for (auto it = m_map.cbegin(); it != m_map.cend(); ++it)
        astrLines << QStringLiteral("A=%1-%2").arg(it.key(), 10).arg(it.value());
    WriteDefinitionFileHeader(astrLines, DefinitionFileType::Accelerators);
    CFileFunctions file(strPath, true);
    const bool bOk = file.WriteLines(astrLines);
    if (pstrError)
        *pstrError = file.m_strReport;
    return bOk;
}

CCustomAccelerators& AppAccelerators()
{
    static CCustomAccelerators s_set;
    return s_set;
}

const QStringList& ReservedShortcutNames()
{
    static const QStringList s_astrNames = [] {
        const char* apszNames[] = {"Ctrl+A",      "Ctrl+B",      "Ctrl+F",      "Ctrl+M",    "Ctrl+N",     "Ctrl+O",
                                   "Ctrl+Q",      "Ctrl+V",      "Ctrl+Z",      "Ctrl+Y",    "Alt+Ctrl+D", "Alt+Ctrl+U",
                                   "PgDn",        "PgUp",        "F3",          "F4",        "F5",         "F6",
                                   "F9",          "F10",         "F11",         "F12",       "Ctrl+F8",    "F8",
                                   "Shift+F9",    "Shift+F10",   "Shift+F11",   "Shift+F12", "Alt+Ctrl+F1", "Alt+Ctrl+F2",
                                   "Ctrl+F5",     "Ctrl+F6",     "Enter"};
        QStringList astr;
        for (const char* psz : apszNames)
            astr << QString::fromLatin1(psz).replace(QLatin1Char('+'), QStringLiteral(" + "));
        return astr;
    }();
    return s_astrNames;
}

QString ArrowTargetText(int nTarget)
{
    static const char* apsz[] = {"Up-Arrow", "Down-Arrow", "Left-Arrow", "Right-Arrow"};
    return nTarget >= 0 && nTarget < 4 ? QString::fromLatin1(apsz[nTarget]) : QString();
}

int TargetFromText(const QString& strTarget)
{
    for (int i = 0; i < 4; ++i) {
        if (strTarget == ArrowTargetText(i))
            return i;
    }
    return 4;
}

uint32_t CEditAcceleratorState::Code() const
{
    if (m_strKey.isEmpty())
        return 0;
    return MakeAcceleratorCode(m_strKey.at(0).toUpper(), m_bAlt, m_bCtrl);
}

bool CEditAcceleratorState::OkEnabled() const
{
    if (m_strKey.isEmpty())
        return false;
    return !(m_nTarget == 4 && m_strText.isEmpty());
}

bool CEditAcceleratorState::AlreadyAssigned() const
{
    return !m_strKey.isEmpty() && m_anAssigned.contains(Code());
}

QString CEditAcceleratorState::TargetText() const
{
    return m_nTarget < 4 ? ArrowTargetText(m_nTarget) : m_strText;
}

QString CEditAcceleratorState::OverwriteQuestion() const
{
    return QStringLiteral("The keystroke combination '") + FormatAcceleratorKey(Code()) +
           QStringLiteral("' has already been assigned.\n") + QStringLiteral("\n") +
           QStringLiteral("Overwrite the current definition ?");
}

QString CleanButtonText(const QString& strText, bool& bChanged)
{
    QString strClean = strText;
    strClean.remove(QLatin1Char(':'));
    strClean.remove(QLatin1Char('='));
    bChanged = strClean != strText;
    return strClean;
}

QString DeriveButtonText(const QString& strEntry, const QString& strCurrent)
{
    const qsizetype nColon = strEntry.indexOf(QLatin1Char(':'));
    if (nColon < 1)
        return strCurrent;
    return strEntry.mid(nColon + 2).left(10);
}

bool IsMappingSeparator(const QString& strEntry)
{
    return strEntry == QStringLiteral(" - - -");
}

QString ReservedButtonMessage(const QString& strText, const QStringList& astrReservedLower)
{
    if (!astrReservedLower.contains(strText.toLower()))
        return QString();
    return QStringLiteral("The button text \"") + strText + QStringLiteral("\" is reserved for standard buttons.");
}
