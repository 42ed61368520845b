#include "platform/RegistryKey.h"

#include "platform/LastError.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

const QString kKeyMarker = QStringLiteral("%key");
const QString kDefaultValue = QStringLiteral("%default");
const QString kSoftware = QStringLiteral("Software");
const QString kConfSuffix = QStringLiteral(".conf");

bool EqualsNoCase(const QString& strA, const QString& strB)
{
    return strA.compare(strB, Qt::CaseInsensitive) == 0;
}

QString JoinGroup(const QString& strGroup, const QString& strName)
{
    return strGroup.isEmpty() ? strName : strGroup + QLatin1Char('/') + strName;
}

void SortNoCase(QStringList& astr)
{
    std::sort(astr.begin(), astr.end(), [](const QString& a, const QString& b) {
        const int n = a.compare(b, Qt::CaseInsensitive);
        return n != 0 ? n < 0 : a < b;
    });
}

// Folders of the user's settings are the user's alone; the system-wide ones are readable
// by every user, as HKEY_LOCAL_MACHINE\Software is.
mode_t FolderMode(RegistryRoot eRoot)
{
    return eRoot == RegistryRoot::CurrentUser ? 0700 : 0755;
}

mode_t FileMode(RegistryRoot eRoot)
{
    return eRoot == RegistryRoot::CurrentUser ? 0600 : 0644;
}

uint32_t MakeFolder(const QString& strPath, RegistryRoot eRoot)
{
    const QFileInfo info(strPath);
    if (!QDir().mkpath(info.absolutePath()))
        return WinError::AccessDenied;
    if (::mkdir(QFile::encodeName(strPath).constData(), FolderMode(eRoot)) != 0 && errno != EEXIST)
        return WinErrorFromErrno(errno);
    return WinError::Success;
}

uint32_t MakeFile(const QString& strPath, RegistryRoot eRoot)
{
    const int fd = ::open(QFile::encodeName(strPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          FileMode(eRoot));
    if (fd < 0)
        return errno == EEXIST ? WinError::Success : WinErrorFromErrno(errno);
    ::close(fd);
    return WinError::Success;
}

// The entry of a folder (a sub-folder, or a ".conf" file) whose decoded name equals the
// name case-insensitively; the exact spelling is tried first. Empty when there is none.
QString FindFolderEntry(const QString& strFolder, const QString& strName, bool bFolder)
{
    const QDir dir(strFolder);
    const QString strExact = CRegistryStore::EncodeName(strName, true) + (bFolder ? QString() : kConfSuffix);
    const QFileInfo exact(dir.filePath(strExact));
    if (bFolder ? exact.isDir() : exact.isFile())
        return strExact;
    const QStringList astrEntries =
        bFolder ? dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)
                : dir.entryList(QStringList{QStringLiteral("*.conf")}, QDir::Files | QDir::Hidden);
    for (const QString& strEntry : astrEntries) {
        const QString strBase = bFolder ? strEntry : strEntry.chopped(kConfSuffix.size());
        if (EqualsNoCase(CRegistryStore::DecodeName(strBase), strName))
            return strEntry;
    }
    return {};
}

QStringList FolderEntryNames(const QString& strFolder, bool bFolders)
{
    const QDir dir(strFolder);
    QStringList astrNames;
    const QStringList astrEntries =
        bFolders ? dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)
                 : dir.entryList(QStringList{QStringLiteral("*.conf")}, QDir::Files | QDir::Hidden);
    for (const QString& strEntry : astrEntries)
        astrNames << CRegistryStore::DecodeName(bFolders ? strEntry : strEntry.chopped(kConfSuffix.size()));
    return astrNames;
}

QStringList ChildGroups(QSettings& settings, const QString& strGroup)
{
    if (strGroup.isEmpty())
        return settings.childGroups();
    settings.beginGroup(strGroup);
    QStringList astr = settings.childGroups();
    settings.endGroup();
    return astr;
}

QStringList ChildKeys(QSettings& settings, const QString& strGroup)
{
    if (strGroup.isEmpty())
        return settings.childKeys();
    settings.beginGroup(strGroup);
    QStringList astr = settings.childKeys();
    settings.endGroup();
    return astr;
}

QString FindGroup(QSettings& settings, const QString& strGroup, const QString& strName)
{
    const QStringList astrGroups = ChildGroups(settings, strGroup);
    const QString strExact = CRegistryStore::EncodeName(strName);
    if (astrGroups.contains(strExact))
        return strExact;
    for (const QString& strEntry : astrGroups)
        if (EqualsNoCase(CRegistryStore::DecodeName(strEntry), strName))
            return strEntry;
    return {};
}

// --- value data <-> stored text (format in RegistryStore.h) ---

QByteArray TextToData(const QString& strText)
{
    QByteArray abyData;
    abyData.resize((strText.size() + 1) * 2);
    for (qsizetype i = 0; i < strText.size(); ++i)
        qToLittleEndian<quint16>(strText.at(i).unicode(), abyData.data() + i * 2);
    qToLittleEndian<quint16>(0, abyData.data() + strText.size() * 2);
    return abyData;
}

// The text of REG_SZ data when it is clean (even size, one terminating zero at the end
// and no other zero); false otherwise.
bool DataToCleanText(const QByteArray& abyData, QString& strText)
{
    if (abyData.size() < 2 || abyData.size() % 2 != 0)
        return false;
    const qsizetype nChars = abyData.size() / 2 - 1;
    strText.resize(nChars);
    for (qsizetype i = 0; i <= nChars; ++i) {
        const quint16 ch = qFromLittleEndian<quint16>(abyData.constData() + i * 2);
        if ((ch == 0) != (i == nChars))
            return false;
        if (i < nChars)
            strText[i] = QChar(ch);
    }
    return true;
}

QString DataToStored(uint32_t nType, const QByteArray& abyData)
{
    QString strText;
    if ((nType == RegType::Sz || nType == RegType::ExpandSz) && DataToCleanText(abyData, strText))
        return (nType == RegType::Sz ? QStringLiteral("sz:") : QStringLiteral("expand_sz:")) + strText;
    if (nType == RegType::DWord && abyData.size() == 4)
        return QStringLiteral("dword:") + QString::number(qFromLittleEndian<quint32>(abyData.constData()));
    if (nType == RegType::Binary)
        return QStringLiteral("binary:") + QString::fromLatin1(abyData.toHex());
    return QStringLiteral("hex(%1):").arg(nType) + QString::fromLatin1(abyData.toHex());
}

bool IsHexText(QStringView str)
{
    if (str.size() % 2 != 0)
        return false;
    return std::all_of(str.begin(), str.end(), [](QChar ch) {
        return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
    });
}

void StoredToData(const QVariant& varStored, uint32_t& nType, QByteArray& abyData)
{
    const QString strStored = varStored.typeId() == QMetaType::QStringList
                                  ? varStored.toStringList().join(QLatin1Char(','))
                                  : varStored.toString();
    const QStringView str(strStored);
    if (str.startsWith(u"sz:")) {
        nType = RegType::Sz;
        abyData = TextToData(strStored.mid(3));
        return;
    }
    if (str.startsWith(u"expand_sz:")) {
        nType = RegType::ExpandSz;
        abyData = TextToData(strStored.mid(10));
        return;
    }
    if (str.startsWith(u"dword:")) {
        bool bOk = false;
        const uint nValue = strStored.mid(6).toUInt(&bOk);
        if (bOk) {
            nType = RegType::DWord;
            abyData.resize(4);
            qToLittleEndian<quint32>(nValue, abyData.data());
            return;
        }
    }
    if (str.startsWith(u"binary:") && IsHexText(str.mid(7))) {
        nType = RegType::Binary;
        abyData = QByteArray::fromHex(strStored.mid(7).toLatin1());
        return;
    }
    if (str.startsWith(u"hex(")) {
        const qsizetype nClose = str.indexOf(u"):");
        bool bOk = false;
        const uint nKind = nClose > 4 ? str.mid(4, nClose - 4).toUInt(&bOk) : 0;
        if (bOk && IsHexText(str.mid(nClose + 2))) {
            nType = nKind;
            abyData = QByteArray::fromHex(str.mid(nClose + 2).toLatin1());
            return;
        }
    }
    // Written by hand or by another tool: take it as text.
    nType = RegType::Sz;
    abyData = TextToData(strStored);
}

}  // namespace

CRegistryKey::CRegistryKey() = default;
CRegistryKey::~CRegistryKey() = default;
CRegistryKey::CRegistryKey(CRegistryKey&& other) noexcept = default;
CRegistryKey& CRegistryKey::operator=(CRegistryKey&& other) noexcept = default;

QString CRegistryKey::Path() const
{
    return m_astrPath.join(QLatin1Char('\\'));
}

uint32_t CRegistryKey::Open(RegistryRoot eRoot, const QString& strPath, uint32_t nAccess)
{
    return OpenOrCreate(eRoot, CRegistryStore::SplitPath(strPath), nAccess, false, nullptr);
}

uint32_t CRegistryKey::Open(const CRegistryKey& parent, const QString& strSubKey, uint32_t nAccess)
{
    if (!parent.m_bOpen)
        return WinError::InvalidHandle;
    return OpenOrCreate(parent.m_eRoot, parent.m_astrPath + CRegistryStore::SplitPath(strSubKey), nAccess, false,
                        nullptr);
}

uint32_t CRegistryKey::Create(RegistryRoot eRoot, const QString& strPath, uint32_t nAccess, bool* pbCreated)
{
    return OpenOrCreate(eRoot, CRegistryStore::SplitPath(strPath), nAccess, true, pbCreated);
}

uint32_t CRegistryKey::Create(const CRegistryKey& parent, const QString& strSubKey, uint32_t nAccess, bool* pbCreated)
{
    if (!parent.m_bOpen)
        return WinError::InvalidHandle;
    if (!(parent.m_nAccess & RegAccess::CreateSubKey))
        return WinError::AccessDenied;
    return OpenOrCreate(parent.m_eRoot, parent.m_astrPath + CRegistryStore::SplitPath(strSubKey), nAccess, true,
                        pbCreated);
}

uint32_t CRegistryKey::OpenOrCreate(RegistryRoot eRoot, const QStringList& astrPath, uint32_t nAccess, bool bCreate,
                                    bool* pbCreated)
{
    QStringList astrResolved;
    QString strFolder;
    QString strFile;
    QString strGroup;
    std::unique_ptr<QSettings> pSettings;
    bool bCreated = false;

    if (!astrPath.isEmpty()) {
        if (!EqualsNoCase(astrPath.at(0), kSoftware))
            return bCreate ? WinError::AccessDenied : WinError::FileNotFound;
        astrResolved << kSoftware;
    }
    if (astrPath.size() >= 2) {
        const QString strRoot = CRegistryStore::RootFolder(eRoot);
        if (strRoot.isEmpty())
            return WinError::FileNotFound;
        QString strEntry = FindFolderEntry(strRoot, astrPath.at(1), true);
        if (strEntry.isEmpty()) {
            if (!bCreate)
                return WinError::FileNotFound;
            strEntry = CRegistryStore::EncodeName(astrPath.at(1), true);
            if (const uint32_t nError = MakeFolder(strRoot + QLatin1Char('/') + strEntry, eRoot))
                return nError;
            bCreated = true;
        }
        strFolder = strRoot + QLatin1Char('/') + strEntry;
        astrResolved << CRegistryStore::DecodeName(strEntry);
    }
    if (astrPath.size() >= 3) {
        bCreated = false;
        QString strEntry = FindFolderEntry(strFolder, astrPath.at(2), false);
        if (strEntry.isEmpty()) {
            if (!bCreate)
                return WinError::FileNotFound;
            strEntry = CRegistryStore::EncodeName(astrPath.at(2), true) + kConfSuffix;
            if (const uint32_t nError = MakeFile(strFolder + QLatin1Char('/') + strEntry, eRoot))
                return nError;
            bCreated = true;
        }
        strFile = strFolder + QLatin1Char('/') + strEntry;
        astrResolved << CRegistryStore::DecodeName(strEntry.chopped(kConfSuffix.size()));
        pSettings = std::make_unique<QSettings>(strFile, QSettings::IniFormat);
        pSettings->sync();
    }
    bool bWrote = false;
    for (qsizetype i = 3; i < astrPath.size(); ++i) {
        bCreated = false;
        QString strEntry = FindGroup(*pSettings, strGroup, astrPath.at(i));
        if (strEntry.isEmpty()) {
            if (!bCreate)
                return WinError::FileNotFound;
            if (access(QFile::encodeName(strFile).constData(), W_OK) != 0 ||
                access(QFile::encodeName(strFolder).constData(), W_OK) != 0)
                return WinError::AccessDenied;
            strEntry = CRegistryStore::EncodeName(astrPath.at(i));
            pSettings->setValue(JoinGroup(JoinGroup(strGroup, strEntry), kKeyMarker), QString());
            bCreated = true;
            bWrote = true;
        }
        strGroup = JoinGroup(strGroup, strEntry);
        astrResolved << CRegistryStore::DecodeName(strEntry);
    }
    if (bWrote) {
        pSettings->sync();
        if (pSettings->status() != QSettings::NoError)
            return WinError::AccessDenied;
    }

    m_eRoot = eRoot;
    m_astrPath = astrResolved;
    m_strFolder = strFolder;
    m_strFile = strFile;
    m_strGroup = strGroup;
    m_nAccess = nAccess;
    m_pSettings = std::move(pSettings);
    m_bOpen = true;
    if (pbCreated)
        *pbCreated = bCreated;
    return WinError::Success;
}

void CRegistryKey::Close()
{
    m_pSettings.reset();
    m_astrPath.clear();
    m_strFolder.clear();
    m_strFile.clear();
    m_strGroup.clear();
    m_nAccess = 0;
    m_bOpen = false;
}

uint32_t CRegistryKey::CheckWritable() const
{
    if (access(QFile::encodeName(m_strFile).constData(), W_OK) != 0 ||
        access(QFile::encodeName(m_strFolder).constData(), W_OK) != 0)
        return WinError::AccessDenied;
    return WinError::Success;
}

bool CRegistryKey::KeyStillExists() const
{
    if (!QFileInfo::exists(m_strFile))
        return false;
    if (m_strGroup.isEmpty())
        return true;
    return !ChildKeys(*m_pSettings, m_strGroup).isEmpty() || !ChildGroups(*m_pSettings, m_strGroup).isEmpty();
}

QString CRegistryKey::ValueKeyFor(const QString& strStored) const
{
    return JoinGroup(m_strGroup, strStored);
}

QString CRegistryKey::FindStoredValue(const QString& strName) const
{
    const QString strExact = strName.isEmpty() ? kDefaultValue : CRegistryStore::EncodeName(strName);
    if (m_pSettings->contains(ValueKeyFor(strExact)))
        return strExact;
    if (strName.isEmpty())
        return {};
    for (const QString& strKey : ChildKeys(*m_pSettings, m_strGroup)) {
        if (strKey == kKeyMarker || strKey == kDefaultValue)
            continue;
        if (EqualsNoCase(CRegistryStore::DecodeName(strKey), strName))
            return strKey;
    }
    return {};
}

uint32_t CRegistryKey::QueryValue(const QString& strName, uint32_t* pnType, QByteArray* pabyData,
                                  uint32_t* pnSize) const
{
    if (!m_bOpen)
        return WinError::InvalidHandle;
    if (!(m_nAccess & RegAccess::QueryValue))
        return WinError::AccessDenied;
    if (!m_pSettings)
        return WinError::FileNotFound;
    m_pSettings->sync();  // pick up what other processes wrote
    const QString strStored = FindStoredValue(strName);
    if (strStored.isEmpty())
        return WinError::FileNotFound;
    uint32_t nType = RegType::None;
    QByteArray abyData;
    StoredToData(m_pSettings->value(ValueKeyFor(strStored)), nType, abyData);
    if (pnType)
        *pnType = nType;
    if (pnSize)
        *pnSize = static_cast<uint32_t>(abyData.size());
    if (pabyData)
        *pabyData = abyData;
    return WinError::Success;
}

bool CRegistryKey::ValueExists(const QString& strName) const
{
    return QueryValue(strName, nullptr, nullptr) == WinError::Success;
}

uint32_t CRegistryKey::QueryString(const QString& strName, QString& strValue) const
{
    uint32_t nType = 0;
    QByteArray abyData;
    if (const uint32_t nError = QueryValue(strName, &nType, &abyData))
        return nError;
    if (nType != RegType::Sz && nType != RegType::ExpandSz)
        return WinError::UnsupportedType;
    strValue.clear();
    for (qsizetype i = 0; i + 1 < abyData.size(); i += 2) {
        const quint16 ch = qFromLittleEndian<quint16>(abyData.constData() + i);
        if (ch == 0)
            break;
        strValue += QChar(ch);
    }
    return WinError::Success;
}

uint32_t CRegistryKey::QueryDWord(const QString& strName, uint32_t& nValue) const
{
    uint32_t nType = 0;
    QByteArray abyData;
    if (const uint32_t nError = QueryValue(strName, &nType, &abyData))
        return nError;
    if (nType != RegType::DWord || abyData.size() != 4)
        return WinError::UnsupportedType;
    nValue = qFromLittleEndian<quint32>(abyData.constData());
    return WinError::Success;
}

uint32_t CRegistryKey::QueryBinary(const QString& strName, QByteArray& abyValue) const
{
    uint32_t nType = 0;
    QByteArray abyData;
    if (const uint32_t nError = QueryValue(strName, &nType, &abyData))
        return nError;
    if (nType != RegType::Binary)
        return WinError::UnsupportedType;
    abyValue = abyData;
    return WinError::Success;
}

uint32_t CRegistryKey::SetValue(const QString& strName, uint32_t nType, const QByteArray& abyData)
{
    if (!m_bOpen)
        return WinError::InvalidHandle;
    if (!(m_nAccess & RegAccess::SetValue) || !m_pSettings)
        return WinError::AccessDenied;
    m_pSettings->sync();
    if (!KeyStillExists())
        return WinError::KeyDeleted;
    if (const uint32_t nError = CheckWritable())
        return nError;
    QString strStored = FindStoredValue(strName);
    if (strStored.isEmpty())
        strStored = strName.isEmpty() ? kDefaultValue : CRegistryStore::EncodeName(strName);
    m_pSettings->setValue(ValueKeyFor(strStored), DataToStored(nType, abyData));
    m_pSettings->sync();
    return m_pSettings->status() == QSettings::NoError ? WinError::Success : WinError::AccessDenied;
}

uint32_t CRegistryKey::SetString(const QString& strName, const QString& strValue)
{
    return SetValue(strName, RegType::Sz, TextToData(strValue));
}

uint32_t CRegistryKey::SetExpandString(const QString& strName, const QString& strValue)
{
    return SetValue(strName, RegType::ExpandSz, TextToData(strValue));
}

uint32_t CRegistryKey::SetDWord(const QString& strName, uint32_t nValue)
{
    QByteArray abyData(4, '\0');
    qToLittleEndian<quint32>(nValue, abyData.data());
    return SetValue(strName, RegType::DWord, abyData);
}

uint32_t CRegistryKey::SetBinary(const QString& strName, const QByteArray& abyValue)
{
    return SetValue(strName, RegType::Binary, abyValue);
}

uint32_t CRegistryKey::EnumKeys(QStringList& astrNames) const
{
    astrNames.clear();
    if (!m_bOpen)
        return WinError::InvalidHandle;
    if (!(m_nAccess & RegAccess::EnumerateSubKeys))
        return WinError::AccessDenied;
    switch (m_astrPath.size()) {
    case 0:
        astrNames << kSoftware;
        return WinError::Success;
    case 1:
        astrNames = FolderEntryNames(CRegistryStore::RootFolder(m_eRoot), true);
        break;
    case 2:
        if (!QFileInfo(m_strFolder).isDir())
            return WinError::KeyDeleted;
        astrNames = FolderEntryNames(m_strFolder, false);
        break;
    default:
        m_pSettings->sync();
        if (!KeyStillExists())
            return WinError::KeyDeleted;
        for (const QString& strGroup : ChildGroups(*m_pSettings, m_strGroup))
            astrNames << CRegistryStore::DecodeName(strGroup);
        break;
    }
    SortNoCase(astrNames);
    return WinError::Success;
}

uint32_t CRegistryKey::EnumValues(QStringList& astrNames) const
{
    astrNames.clear();
    if (!m_bOpen)
        return WinError::InvalidHandle;
    if (!(m_nAccess & RegAccess::QueryValue))
        return WinError::AccessDenied;
    if (!m_pSettings)
        return WinError::Success;
    m_pSettings->sync();
    if (!KeyStillExists())
        return WinError::KeyDeleted;
    for (const QString& strKey : ChildKeys(*m_pSettings, m_strGroup)) {
        if (strKey == kKeyMarker)
            continue;
        astrNames << (strKey == kDefaultValue ? QString() : CRegistryStore::DecodeName(strKey));
    }
    SortNoCase(astrNames);
    return WinError::Success;
}

uint32_t CRegistryKey::DeleteValue(const QString& strName)
{
    if (!m_bOpen)
        return WinError::InvalidHandle;
    if (!(m_nAccess & RegAccess::SetValue))
        return WinError::AccessDenied;
    if (!m_pSettings)
        return WinError::FileNotFound;
    m_pSettings->sync();
    const QString strStored = FindStoredValue(strName);
    if (strStored.isEmpty())
        return WinError::FileNotFound;
    if (const uint32_t nError = CheckWritable())
        return nError;
    m_pSettings->remove(ValueKeyFor(strStored));
    m_pSettings->sync();
    return m_pSettings->status() == QSettings::NoError ? WinError::Success : WinError::AccessDenied;
}

uint32_t CRegistryKey::DeleteKey(const QString& strSubKey)
{
    if (!m_bOpen)
        return WinError::InvalidHandle;
    if (CRegistryStore::SplitPath(strSubKey).isEmpty())
        return WinError::InvalidParameter;
    if (!(m_nAccess & (RegAccess::SetValue | RegAccess::CreateSubKey | RegAccess::Delete)))
        return WinError::AccessDenied;
    CRegistryKey target;
    if (const uint32_t nError = target.Open(*this, strSubKey, RegAccess::Read))
        return nError;
    switch (target.m_astrPath.size()) {
    case 0:
    case 1:
        return WinError::AccessDenied;
    case 2:
        if (access(QFile::encodeName(QFileInfo(target.m_strFolder).absolutePath()).constData(), W_OK) != 0)
            return WinError::AccessDenied;
        return QDir(target.m_strFolder).removeRecursively() ? WinError::Success : WinError::AccessDenied;
    case 3:
        if (access(QFile::encodeName(target.m_strFolder).constData(), W_OK) != 0)
            return WinError::AccessDenied;
        return QFile::remove(target.m_strFile) ? WinError::Success : WinError::AccessDenied;
    default:
        if (const uint32_t nError = target.CheckWritable())
            return nError;
        target.m_pSettings->remove(target.m_strGroup);
        target.m_pSettings->sync();
        return target.m_pSettings->status() == QSettings::NoError ? WinError::Success : WinError::AccessDenied;
    }
}

uint32_t CRegistryKey::Flush()
{
    if (!m_bOpen)
        return WinError::InvalidHandle;
    if (!m_pSettings)
        return WinError::Success;
    m_pSettings->sync();
    return m_pSettings->status() == QSettings::NoError ? WinError::Success : WinError::AccessDenied;
}

}  // namespace platform
