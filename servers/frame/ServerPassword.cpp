#include "servers/frame/ServerPassword.h"

#include <condition_variable>
#include <mutex>
#include <sodium.h>

namespace servers {

namespace {

// Cost of one hash: about 20 ms and 16 MiB on a current computer.
constexpr unsigned long long kOpsLimit = 3;
constexpr size_t kMemLimit = 16u * 1024u * 1024u;
constexpr int kMaxParallel = 4;

std::mutex g_lock;
std::condition_variable g_cv;
int g_nRunning = 0;

class CHashSlot {
public:
    CHashSlot()
    {
        std::unique_lock<std::mutex> guard(g_lock);
        g_cv.wait(guard, [] { return g_nRunning < kMaxParallel; });
        ++g_nRunning;
    }
    ~CHashSlot()
    {
        {
            std::lock_guard<std::mutex> guard(g_lock);
            --g_nRunning;
        }
        g_cv.notify_one();
    }
};

bool Init()
{
    static const bool bInit = sodium_init() >= 0;
    return bInit;
}

QByteArray Folded(const QString& strPassword)
{
    return strPassword.toLower().toUtf8();
}

// The hash string of a password that no one has: the work of a check with no entry.
const QByteArray& DummyHash()
{
    static const QByteArray aby = [] {
        return HashServerPassword("no user has this password, it only takes time").replace(';', ',').toLatin1();
    }();
    return aby;
}

}  // namespace

QString HashServerPassword(const QString& strPassword)
{
    if (!Init())
        return QString();
    QByteArray abyPassword = Folded(strPassword);
    char szHash[crypto_pwhash_STRBYTES] = {};
    int nResult = 0;
    {
        CHashSlot slot;
        nResult = crypto_pwhash_str(szHash, abyPassword.constData(), static_cast<unsigned long long>(abyPassword.size()),
                                    kOpsLimit, kMemLimit);
    }
    sodium_memzero(abyPassword.data(), static_cast<size_t>(abyPassword.size()));
    if (nResult != 0)
        return QString();
    return QString::fromLatin1(szHash).replace(',', ';');
}

bool IsHashedServerPassword(const QString& strStored)
{
    return strStored.startsWith("$argon2");
}

bool CheckServerPassword(const QString& strStored, const QString& strPassword)
{
    if (!Init())
        return false;
    QByteArray abyPassword = Folded(strPassword);
    bool bMatch = false;
    if (IsHashedServerPassword(strStored)) {
        QByteArray abyHash = strStored.toLatin1().replace(';', ',');
        CHashSlot slot;
        bMatch = crypto_pwhash_str_verify(abyHash.constData(), abyPassword.constData(),
                                          static_cast<unsigned long long>(abyPassword.size())) == 0;
    } else {
        // A password in clear: the same hash work, then a compare that takes the same
        // time wherever the texts differ.
        CheckNoUser(strPassword);
        QByteArray abyStored = Folded(strStored);
        unsigned char abyA[crypto_generichash_BYTES];
        unsigned char abyB[crypto_generichash_BYTES];
        crypto_generichash(abyA, sizeof(abyA), reinterpret_cast<const unsigned char*>(abyStored.constData()),
                           static_cast<unsigned long long>(abyStored.size()), nullptr, 0);
        crypto_generichash(abyB, sizeof(abyB), reinterpret_cast<const unsigned char*>(abyPassword.constData()),
                           static_cast<unsigned long long>(abyPassword.size()), nullptr, 0);
        bMatch = sodium_memcmp(abyA, abyB, sizeof(abyA)) == 0;
        sodium_memzero(abyStored.data(), static_cast<size_t>(abyStored.size()));
    }
    sodium_memzero(abyPassword.data(), static_cast<size_t>(abyPassword.size()));
    return bMatch;
}

void CheckNoUser(const QString& strPassword)
{
    if (!Init())
        return;
    QByteArray abyPassword = Folded(strPassword);
    const QByteArray& abyHash = DummyHash();
    {
        CHashSlot slot;
        const int nIgnored = crypto_pwhash_str_verify(abyHash.constData(), abyPassword.constData(),
                                                      static_cast<unsigned long long>(abyPassword.size()));
        static_cast<void>(nIgnored);
    }
    sodium_memzero(abyPassword.data(), static_cast<size_t>(abyPassword.size()));
}

}  // namespace servers
