#include "protocol/RigCommandFrame.h"

#include <QtEndian>

namespace rigcmd {

HeaderCheck CheckHeader(const char* pBytes, size_t nBytes, uint32_t& nTotal)
{
    if (nBytes < kHeaderBytes)
        return HeaderCheck::NeedMore;
    const uint32_t nLength = qFromLittleEndian<uint32_t>(pBytes);
    if (qFromLittleEndian<uint32_t>(pBytes + 4) != kMagic1 || qFromLittleEndian<uint32_t>(pBytes + 8) != kMagic2)
        return HeaderCheck::BadMagic;
    if (nLength < kHeaderBytes)
        return HeaderCheck::TooShort;
    if (nLength > kMaxFrameBytes)
        return HeaderCheck::TooLong;
    nTotal = nLength;
    return HeaderCheck::Ok;
}

QByteArray BuildFrame(const QString& strText)
{
    const qsizetype nUnits = strText.size();
    const qsizetype nTotal = 2 * nUnits + 22;
    QByteArray frame(nTotal, '\0');
    char* p = frame.data();
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(nTotal), p);
    qToLittleEndian<uint32_t>(kMagic1, p + 4);
    qToLittleEndian<uint32_t>(kMagic2, p + 8);
    const char16_t* pText = reinterpret_cast<const char16_t*>(strText.utf16());
    for (qsizetype i = 0; i < nUnits; ++i)
        qToLittleEndian<uint16_t>(static_cast<uint16_t>(pText[i]), p + 16 + 2 * i);
    return frame;
}

QByteArray BuildReplyFrame(const QString& strText)
{
    return BuildFrame(strText.size() > kMaxReplyUnits ? strText.left(kMaxReplyUnits) : strText);
}

bool IsValidUtf16(const char16_t* pUnits, size_t nUnits)
{
    for (size_t i = 0; i < nUnits; ++i) {
        const char16_t c = pUnits[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= nUnits || pUnits[i + 1] < 0xDC00 || pUnits[i + 1] > 0xDFFF)
                return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

bool DecodeText(const char* pFrame, size_t nFrameBytes, QString& strText)
{
    strText.clear();
    if (nFrameBytes <= kHeaderBytes)
        return true;
    const size_t nMaxUnits = (nFrameBytes - kHeaderBytes) / 2;
    QString text;
    text.reserve(static_cast<qsizetype>(nMaxUnits));
    for (size_t i = 0; i < nMaxUnits; ++i) {
        const char16_t c = qFromLittleEndian<uint16_t>(pFrame + kHeaderBytes + 2 * i);
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    if (!IsValidUtf16(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())))
        return false;
    strText = std::move(text);
    return true;
}

}  // namespace rigcmd
