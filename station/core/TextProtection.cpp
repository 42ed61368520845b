#include "station/core/TextProtection.h"

#include "platform/DebugOutput.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint8_t BlobFormat = 1;
constexpr size_t KeyBytes = crypto_secretbox_KEYBYTES;
constexpr size_t KeyHexChars = KeyBytes * 2;

// A key that wipes itself.
struct CKey {
    std::array<unsigned char, KeyBytes> aby{};
    ~CKey() { sodium_memzero(aby.data(), aby.size()); }
};

// A byte block that wipes itself (plain texts on their way in and out).
struct CSecretBytes {
    QByteArray aby;
    ~CSecretBytes()
    {
        if (!aby.isEmpty())
            sodium_memzero(aby.data(), static_cast<size_t>(aby.size()));
    }
};

bool InitSodium()
{
    static const bool s_bReady = sodium_init() >= 0;
    return s_bReady;
}

QString KeyFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Amateur Radio/Protection";
}

void Trace(const QString& strText)
{
    platform::OutputDebugText("TextProtection: " + strText);
}

QString ErrnoText(int nErrno)
{
    return QString::fromLocal8Bit(std::strerror(nErrno));
}

int HexValue(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    return -1;
}

QString ToHex(const unsigned char* pData, size_t nSize)
{
    static const char achDigits[] = "0123456789ABCDEF";
    QString strHex;
    strHex.reserve(static_cast<qsizetype>(nSize * 2));
    for (size_t i = 0; i < nSize; ++i) {
        strHex += QChar::fromLatin1(achDigits[pData[i] >> 4]);
        strHex += QChar::fromLatin1(achDigits[pData[i] & 0x0F]);
    }
    return strHex;
}

// Folder for the key: created for the user alone, and tightened when it is looser.
bool EnsureKeyFolder(const QString& strFolder)
{
    const QFileInfo info(strFolder);
    if (!QDir().mkpath(info.absolutePath())) {
        Trace("cannot create the folder " + info.absolutePath());
        return false;
    }
    const QByteArray abyFolder = QFile::encodeName(strFolder);
    if (::mkdir(abyFolder.constData(), 0700) != 0 && errno != EEXIST) {
        Trace("cannot create the key folder " + strFolder + ": " + ErrnoText(errno));
        return false;
    }
    struct stat st {};
    if (::lstat(abyFolder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        Trace("the key folder " + strFolder + " is not a folder of this user");
        return false;
    }
    if ((st.st_mode & 0077) != 0 && ::chmod(abyFolder.constData(), 0700) != 0) {
        Trace("cannot restrict the key folder " + strFolder + ": " + ErrnoText(errno));
        return false;
    }
    return true;
}

enum class KeyRead { Ok, Missing, Failed };

// Reads the key file: a regular file of this user (not a link), 64 hexadecimal digits,
// optionally followed by a line end. A file that others may use is restricted to the
// user first, with a trace (the key is always created for the user alone).
KeyRead ReadKeyFile(const QString& strPath, CKey& key)
{
    const QByteArray abyPath = QFile::encodeName(strPath);
    const int hFile = ::open(abyPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (hFile < 0) {
        if (errno == ENOENT)
            return KeyRead::Missing;
        Trace("cannot open the key file " + strPath + ": " + ErrnoText(errno));
        return KeyRead::Failed;
    }
    struct stat st {};
    std::array<char, KeyHexChars + 3> achText{};
    ssize_t nRead = -1;
    bool bOk = ::fstat(hFile, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    if (!bOk)
        Trace("the key file " + strPath + " is not a file of this user");
    if (bOk && (st.st_mode & 0077) != 0) {
        // The key is created for the user alone; others having had access is worth a trace.
        Trace(QStringLiteral("the key file %1 was open to others (mode %2); it is now kept for this user alone")
                  .arg(strPath)
                  .arg(st.st_mode & 0777, 4, 8, QChar(u'0')));
        if (::fchmod(hFile, 0600) != 0) {
            Trace("cannot restrict the key file " + strPath + ": " + ErrnoText(errno));
            bOk = false;
        }
    }
    if (bOk) {
        do {
            nRead = ::read(hFile, achText.data(), achText.size());
        } while (nRead < 0 && errno == EINTR);
    }
    ::close(hFile);
    if (!bOk)
        return KeyRead::Failed;
    size_t nLength = nRead > 0 ? static_cast<size_t>(nRead) : 0;
    while (nLength > 0 && (achText[nLength - 1] == '\n' || achText[nLength - 1] == '\r'))
        --nLength;
    bool bValid = nLength == KeyHexChars;
    for (size_t i = 0; bValid && i < KeyBytes; ++i) {
        const int nHigh = HexValue(static_cast<char16_t>(achText[2 * i]));
        const int nLow = HexValue(static_cast<char16_t>(achText[2 * i + 1]));
        bValid = nHigh >= 0 && nLow >= 0;
        if (bValid)
            key.aby[i] = static_cast<unsigned char>(nHigh << 4 | nLow);
    }
    sodium_memzero(achText.data(), achText.size());
    if (!bValid) {
        // Never replaced: what it protected would be lost with it.
        Trace("the key file " + strPath + " is damaged");
        return KeyRead::Failed;
    }
    return KeyRead::Ok;
}

bool WriteAll(int hFile, const char* pData, size_t nSize)
{
    while (nSize > 0) {
        const ssize_t nWritten = ::write(hFile, pData, nSize);
        if (nWritten < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        pData += nWritten;
        nSize -= static_cast<size_t>(nWritten);
    }
    return ::fsync(hFile) == 0;
}

// Creates the key file unless another program got there first. The key is written in
// full to a private file of a random name (O_EXCL, mode 0600) and then linked to the key
// file's name, which fails when that exists: no one ever reads a half-written key, and
// of two programs starting together only one key wins. On a file system without hard
// links the key file itself is created with O_EXCL.
void CreateKeyFile(const QString& strPath)
{
    CKey key;
    randombytes_buf(key.aby.data(), key.aby.size());
    QByteArray abyText = ToHex(key.aby.data(), key.aby.size()).toLatin1() + '\n';

    unsigned char abySuffix[8];
    randombytes_buf(abySuffix, sizeof(abySuffix));
    const QByteArray abyPath = QFile::encodeName(strPath);
    const QByteArray abyTemp = abyPath + ".new-" + ToHex(abySuffix, sizeof(abySuffix)).toLatin1();

    const int hTemp = ::open(abyTemp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (hTemp < 0) {
        Trace("cannot create the key file " + strPath + ": " + ErrnoText(errno));
    } else {
        const bool bWritten = WriteAll(hTemp, abyText.constData(), static_cast<size_t>(abyText.size()));
        const int nWriteErrno = errno;
        ::close(hTemp);
        if (!bWritten) {
            Trace("cannot write the key file " + strPath + ": " + ErrnoText(nWriteErrno));
        } else if (::link(abyTemp.constData(), abyPath.constData()) != 0 && errno != EEXIST) {
            // No hard links here: create the key file itself exclusively.
            const int hFile = ::open(abyPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (hFile >= 0) {
                if (!WriteAll(hFile, abyText.constData(), static_cast<size_t>(abyText.size()))) {
                    Trace("cannot write the key file " + strPath + ": " + ErrnoText(errno));
                    ::unlink(abyPath.constData());
                }
                ::close(hFile);
            } else if (errno != EEXIST) {
                Trace("cannot create the key file " + strPath + ": " + ErrnoText(errno));
            }
        }
        ::unlink(abyTemp.constData());
    }
    sodium_memzero(abyText.data(), static_cast<size_t>(abyText.size()));
}

// The user's key; created when bCreate and it does not exist yet.
bool LoadKey(CKey& key, bool bCreate)
{
    if (!InitSodium()) {
        Trace("the cryptography library cannot start");
        return false;
    }
    const QString strPath = ProtectionKeyFilePath();
    // The folder is kept for the user alone whenever the key is used.
    if (QFileInfo::exists(KeyFolder()) && !EnsureKeyFolder(KeyFolder()))
        return false;
    switch (ReadKeyFile(strPath, key)) {
    case KeyRead::Ok: return true;
    case KeyRead::Failed: return false;
    case KeyRead::Missing: break;
    }
    if (!bCreate || !EnsureKeyFolder(KeyFolder()))
        return false;
    CreateKeyFile(strPath);
    return ReadKeyFile(strPath, key) == KeyRead::Ok;
}

void AppendUtf16(QByteArray& aby, const QString& str)
{
    const qsizetype nStart = aby.size();
    aby.resize(nStart + str.size() * 2);
    qToLittleEndian<char16_t>(str.utf16(), str.size(), aby.data() + nStart);
}

}  // namespace

QString ProtectionKeyFilePath()
{
    return KeyFolder() + "/UserKey.hex";
}

void ProtectText(const QString& strPlain, QString& strResult, const QString& strDescription)
{
    strResult.clear();
    CKey key;
    if (!LoadKey(key, true))
        return;

    CSecretBytes payload;
    char achLength[4];
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(strDescription.size()), achLength);
    payload.aby.reserve(4 + (strDescription.size() + strPlain.size() + 1) * 2);
    payload.aby.append(achLength, 4);
    AppendUtf16(payload.aby, strDescription);
    AppendUtf16(payload.aby, strPlain);
    payload.aby.append(2, '\0');

    const size_t nSealed = crypto_secretbox_MACBYTES + static_cast<size_t>(payload.aby.size());
    QByteArray abyBlob(static_cast<qsizetype>(1 + crypto_secretbox_NONCEBYTES + nSealed), Qt::Uninitialized);
    auto* pBlob = reinterpret_cast<unsigned char*>(abyBlob.data());
    pBlob[0] = BlobFormat;
    randombytes_buf(pBlob + 1, crypto_secretbox_NONCEBYTES);
    if (crypto_secretbox_easy(pBlob + 1 + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(payload.aby.constData()),
                              static_cast<unsigned long long>(payload.aby.size()), pBlob + 1, key.aby.data())
        != 0) {
        Trace("sealing failed");
        return;
    }
    strResult = ToHex(pBlob, static_cast<size_t>(abyBlob.size()));
}

bool UnprotectText(const QString& strHex, const std::optional<QString>& strExpectedDescription, QString& strResult)
{
    strResult.clear();
    if (strHex.size() % 2 != 0)
        return false;
    QByteArray abyBlob(strHex.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < abyBlob.size(); ++i) {
        const int nHigh = HexValue(strHex[2 * i].unicode());
        const int nLow = HexValue(strHex[2 * i + 1].unicode());
        if (nHigh < 0 || nLow < 0)
            return false;
        abyBlob[i] = static_cast<char>(nHigh << 4 | nLow);
    }
    const auto* pBlob = reinterpret_cast<const unsigned char*>(abyBlob.constData());
    constexpr size_t nHeader = 1 + crypto_secretbox_NONCEBYTES;
    if (static_cast<size_t>(abyBlob.size()) < nHeader + crypto_secretbox_MACBYTES || pBlob[0] != BlobFormat)
        return false;

    CKey key;
    if (!LoadKey(key, false))
        return false;
    const size_t nSealed = static_cast<size_t>(abyBlob.size()) - nHeader;
    CSecretBytes payload;
    payload.aby.resize(static_cast<qsizetype>(nSealed - crypto_secretbox_MACBYTES));
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(payload.aby.data()), pBlob + nHeader, nSealed, pBlob + 1,
                                   key.aby.data())
        != 0)
        return false;  // tampered, or sealed with another key

    // Only what was sealed by ProtectText gets here; the checks guard against a future
    // writer's mistakes, not against forgery.
    const QByteArray& aby = payload.aby;
    if (aby.size() < 4)
        return false;
    const uint32_t nDescription = qFromLittleEndian<uint32_t>(aby.constData());
    const qsizetype nTextBytes = aby.size() - 4 - static_cast<qsizetype>(nDescription) * 2;
    if (nDescription > static_cast<uint32_t>(aby.size()) || nTextBytes < 2 || nTextBytes % 2 != 0)
        return false;
    QString strDescription(static_cast<qsizetype>(nDescription), Qt::Uninitialized);
    qFromLittleEndian<char16_t>(aby.constData() + 4, nDescription, strDescription.data());
    if (strExpectedDescription && *strExpectedDescription != strDescription)
        return false;

    const char* pText = aby.constData() + 4 + static_cast<qsizetype>(nDescription) * 2;
    qsizetype nUnits = 0;
    while (nUnits < nTextBytes / 2 && qFromLittleEndian<char16_t>(pText + nUnits * 2) != 0)
        ++nUnits;
    strResult.resize(nUnits);
    qFromLittleEndian<char16_t>(pText, nUnits, strResult.data());
    return true;
}
