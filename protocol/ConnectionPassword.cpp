#include "protocol/ConnectionPassword.h"

#include <QCryptographicHash>
#include <QStringList>

static_assert(sizeof(kConnectionSalt1) - 1 == 31, "the first salt has 31 characters");
static_assert(sizeof(kConnectionSalt2) - 1 == 35, "the second salt has 35 characters");

QString HashConnectionPassword(const QString& strPassword)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(QByteArrayView(kConnectionSalt1, sizeof(kConnectionSalt1) - 1));
    md5.addData(QByteArrayView(kConnectionSalt2, sizeof(kConnectionSalt2) - 1));
    QByteArray abyPassword;
    abyPassword.reserve(strPassword.size() * 2);
    for (QChar ch : strPassword) {
        abyPassword.append(static_cast<char>(ch.unicode() & 0xFF));
        abyPassword.append(static_cast<char>(ch.unicode() >> 8));
    }
    md5.addData(abyPassword);
    abyPassword.fill(0);
    const QByteArray abyDigest = md5.result();
    QStringList astrGroups;
    for (int i = 0; i < 8; ++i) {
        const unsigned nWord = static_cast<unsigned char>(abyDigest[2 * i + 1]) << 8 | static_cast<unsigned char>(abyDigest[2 * i]);
        astrGroups << QStringLiteral("%1").arg(nWord, 4, 16, QLatin1Char('0')).toUpper();
    }
    return astrGroups.join(u'-');
}
