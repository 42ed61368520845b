#include "protocol/DdeFrame.h"

#include <QtEndian>

namespace protocol {

QByteArray DdeFrame::Encode() const
{
    const QString strCut = strName.left(kMaxNameChars);
    const QByteArray abyCut = abyData.left(kMaxDataBytes);
    QByteArray aby(kHeaderSize + strCut.size() * 2 + abyCut.size(), '\0');
    char* p = aby.data();
    qToLittleEndian<quint32>(static_cast<quint32>(aby.size()), p);
    qToLittleEndian<quint32>(kMagic, p + 4);
    qToLittleEndian<quint16>(nType, p + 8);
    qToLittleEndian<quint16>(nFormat, p + 10);
    qToLittleEndian<quint32>(nTransaction, p + 12);
    qToLittleEndian<quint32>(nStatus, p + 16);
    qToLittleEndian<quint16>(static_cast<quint16>(strCut.size()), p + 20);
    qToLittleEndian<quint16>(0, p + 22);
    qToLittleEndian<quint32>(static_cast<quint32>(abyCut.size()), p + 24);
    for (qsizetype i = 0; i < strCut.size(); ++i)
        qToLittleEndian<quint16>(strCut.at(i).unicode(), p + kHeaderSize + i * 2);
    if (!abyCut.isEmpty())
        memcpy(p + kHeaderSize + strCut.size() * 2, abyCut.constData(), static_cast<size_t>(abyCut.size()));
    return aby;
}

qsizetype DdeFrame::Decode(const QByteArray& abyBytes, DdeFrame& frame)
{
    if (abyBytes.size() < 8)
        return 0;
    const char* p = abyBytes.constData();
    const quint32 nLength = qFromLittleEndian<quint32>(p);
    if (qFromLittleEndian<quint32>(p + 4) != kMagic || nLength < static_cast<quint32>(kHeaderSize) ||
        nLength > static_cast<quint32>(kHeaderSize + 2 * kMaxNameChars + kMaxDataBytes))
        return -1;
    if (abyBytes.size() < kHeaderSize)
        return 0;
    const quint16 nType = qFromLittleEndian<quint16>(p + 8);
    const quint16 nChars = qFromLittleEndian<quint16>(p + 20);
    const quint32 nData = qFromLittleEndian<quint32>(p + 24);
    if (nType < Connect || nType > AdviseData || nChars > kMaxNameChars || nData > static_cast<quint32>(kMaxDataBytes) ||
        qFromLittleEndian<quint16>(p + 22) != 0 || nLength != kHeaderSize + 2u * nChars + nData)
        return -1;
    if (abyBytes.size() < static_cast<qsizetype>(nLength))
        return 0;
    frame.nType = nType;
    frame.nFormat = qFromLittleEndian<quint16>(p + 10);
    frame.nTransaction = qFromLittleEndian<quint32>(p + 12);
    frame.nStatus = qFromLittleEndian<quint32>(p + 16);
    frame.strName.resize(nChars);
    for (int i = 0; i < nChars; ++i)
        frame.strName[i] = QChar(qFromLittleEndian<quint16>(p + kHeaderSize + i * 2));
    frame.abyData = QByteArray(p + kHeaderSize + 2 * nChars, static_cast<qsizetype>(nData));
    return nLength;
}

}  // namespace protocol
