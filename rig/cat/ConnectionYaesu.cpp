// Yaesu 5-byte binary protocol: writing command frames and reading their raw replies, the
// reply cache with its fresh marks, the status caches refreshed after a setting, and the
// frequency and mode settings of every model of the family.
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"

#include "platform/DebugOutput.h"
#include "rig/cat/ConnectionHelpers.h"
#include "protocol/YaesuFrame.h"

#include <QThread>

#include <cerrno>
#include <cstring>

namespace {


// The FT-767GX's acknowledgement, written after each of its commands.
const QByteArray& Ft767Acknowledgement()
{
    static const QByteArray aby = yaesu::BuildCommand(0x00, 0x00, 0x00, 0x00, 0x0B);
    return aby;
}

void DebugTrace(const QString& strText)
{
    platform::OutputDebugText(strText);
}

// The system's text of the error that ended a transfer; a read that simply brought nothing
// within its time-outs reports a time-out.
QString LastTransferErrorText(bool bTransferFailed, int nErrno)
{
    return SystemErrorText(bTransferFailed && nErrno != 0 ? nErrno : ETIMEDOUT);
}

}  // namespace

bool CConnection::SendYaesuCommand(uint8_t nP1, uint8_t nP2, uint8_t nP3, uint8_t nP4, uint8_t nOpcode)
{
    CExchangeLock lock(*this);
    const QByteArray abyFrame = yaesu::BuildCommand(nP1, nP2, nP3, nP4, nOpcode);
    if (YaesuDialectOf(m_strModel) == YaesuFt767)
        return SendFT767Command(abyFrame);
    int nWritten = 0;
    return m_transport.Write(m_hPort, abyFrame.constData(), yaesu::kCommandLength, nWritten) &&
           nWritten == yaesu::kCommandLength;
}

bool CConnection::SendFT767Command(const QByteArray& abyFrame)
{
    CExchangeLock lock(*this);
    int nWritten = 0;
    QThread::msleep(50);
    m_transport.Write(m_hPort, abyFrame.constData(), static_cast<int>(abyFrame.size()), nWritten);
    QThread::msleep(50);
    const QByteArray& abyAck = Ft767Acknowledgement();
    const bool bAck = m_transport.Write(m_hPort, abyAck.constData(), yaesu::kCommandLength, nWritten) &&
                      nWritten == yaesu::kCommandLength;
    QThread::msleep(50);
    return bAck;
}

bool CConnection::ExchangeYaesu(const QByteArray& abyFrame, uint8_t* pBuffer, int nSize, const QString& strDescription,
                                int* pnRead)
{
    CExchangeLock lock(*this);
    if (pnRead)
        *pnRead = 0;
    if (YaesuDialectOf(m_strModel) == YaesuFt767)
        return ExchangeFT767(abyFrame, pBuffer, nSize, strDescription, pnRead);

    const int nAttempts = YaesuDialectOf(m_strModel) == YaesuFt847 ? 2 : 1;
    for (int nAttempt = 0; nAttempt < nAttempts; ++nAttempt) {
        if (IsAbortRequested())
            break;  // the radio's window is closing
        std::memset(pBuffer, 0, static_cast<size_t>(nSize));
        int nWritten = 0;
        errno = 0;
        if (!m_transport.Write(m_hPort, abyFrame.constData(), static_cast<int>(abyFrame.size()), nWritten) ||
            nWritten != abyFrame.size()) {
            DebugTrace(QString("YaesuSend error: %1").arg(LastTransferErrorText(true, errno)));
            continue;
        }
        std::memset(pBuffer, 0, static_cast<size_t>(nSize));
        int nRead = 0;
        errno = 0;
        const bool bReadOk = m_transport.Read(m_hPort, reinterpret_cast<char*>(pBuffer), nSize, nRead);
        const int nErrno = errno;
        if (pnRead)
            *pnRead = nRead;
        if (nRead <= 0) {
            DebugTrace(QString("YaesuRead error: %1 (%2)").arg(LastTransferErrorText(!bReadOk, nErrno), strDescription));
            continue;
        }
        if (nAttempts == 1 || nRead == nSize)
            return true;
        // The FT-847 answers whole replies only: a short one is thrown away and asked again.
        DebugTrace(QString("YaesuRead error: %1 / %2 bytes read (%3)").arg(nRead).arg(nSize).arg(strDescription));
        m_transport.Purge(m_hPort, remote::purge::kAll);
        QThread::msleep(100);
    }
    return false;
}

bool CConnection::ExchangeFT767(const QByteArray& abyFrame, uint8_t* pBuffer, int nSize, const QString& strDescription,
                                int* pnRead)
{
    CExchangeLock lock(*this);
    if (pnRead)
        *pnRead = 0;
    std::memset(pBuffer, 0, static_cast<size_t>(nSize));
    errno = 0;
    if (!SendFT767Command(abyFrame)) {
        DebugTrace(QString("YaesuSend error: %1").arg(LastTransferErrorText(true, errno)));
        return false;
    }
    std::memset(pBuffer, 0, static_cast<size_t>(nSize));
    int nRead = 0;
    errno = 0;
    const bool bReadOk = m_transport.Read(m_hPort, reinterpret_cast<char*>(pBuffer), nSize, nRead);
    if (pnRead)
        *pnRead = nRead;
    if (nRead <= 0) {
        DebugTrace(QString("YaesuRead error: %1 (%2)").arg(LastTransferErrorText(!bReadOk, errno), strDescription));
        return false;
    }
    return true;
}

bool CConnection::ReadYaesuFreqMode(uint8_t nOpcode, int nSlot)
{
    CExchangeLock lock(*this);
    uint8_t* pReply = m_yaesuMainReply;
    bool* pbOk = &m_bYaesuMainOk;
    switch (nSlot) {
    case 2:
        pReply = m_yaesuSatRxReply;
        pbOk = &m_bYaesuSatRxOk;
        m_bYaesuSatRxFresh = true;
        break;
    case 3:
        pReply = m_yaesuSatTxReply;
        pbOk = &m_bYaesuSatTxOk;
        m_bYaesuSatTxFresh = true;
        break;
    default:
        m_bYaesuMainFresh = true;
        break;
    }
    // The mark is set before the exchange: a read that failed is not repeated within the request.
    std::memset(pReply, 0, 5);
    *pbOk = false;
    int nRead = 0;
    if (!ExchangeYaesu(yaesu::BuildCommand(0x00, 0x00, 0x00, 0x00, nOpcode), pReply, 5, "Read frequency and mode",
                       &nRead))
        return false;
    if (nRead == 5) {
        *pbOk = true;
        return true;
    }
    // A reply cut short would read as another frequency and mode (the missing digits
    // zero): the read fails instead, and the reply keeps nothing of it.
    DebugTrace(QString("YaesuRead error: %1 / 5 bytes read (Read frequency and mode)").arg(nRead));
    std::memset(pReply, 0, 5);
    return false;
}

bool CConnection::ReadFT1000Flags()
{
    CExchangeLock lock(*this);
    return ExchangeYaesu(yaesu::BuildCommand(0x00, 0x00, 0x00, 0x01, 0xFA), m_ft1000Flags,
                         YaesuDialectOf(m_strModel) == YaesuFt1000D ? 5 : 6, "Read FT-1000 status flags");
}

bool CConnection::ReadYaesuStatus(const QByteArray& abyFlagsFrame, uint8_t* pFlags, int nFlags, const QString& strFlags,
                                  const QByteArray& abyUpdateFrame, uint8_t* pUpdate, int nUpdate,
                                  const QString& strUpdate)
{
    const bool bFlags = pFlags ? ExchangeYaesu(abyFlagsFrame, pFlags, nFlags, strFlags) : ReadFT1000Flags();
    const bool bUpdate = ExchangeYaesu(abyUpdateFrame, pUpdate, nUpdate, strUpdate);
    return bFlags && bUpdate;
}

bool CConnection::ReadYaesuStatusForModel()
{
    const bool bOk = ReadYaesuStatusRecords();
    m_bYaesuStatusFailed = !bOk;
    return bOk;
}

bool CConnection::ReadYaesuStatusRecords()
{
    using yaesu::BuildCommand;
    if (YaesuDialectOf(m_strModel) == YaesuFt100)
        return ReadYaesuStatus(BuildCommand(0, 0, 0, 1, 0xFA), m_ft100Flags, 8, "Read FT-100 status flags",
                               BuildCommand(0, 0, 0, 0, 0x10), m_ft100Update, 32, "Read FT-100 status update");
    if (YaesuDialectOf(m_strModel) == YaesuFt900)
        return ReadYaesuStatus(BuildCommand(0, 0, 0, 0, 0xFA), m_ft900Flags, 5, "Read FT-900 status flags",
                               BuildCommand(0, 0, 0, 3, 0x10), m_ft900Update, 18, "Read FT-900 status update");
    if (YaesuDialectOf(m_strModel) == YaesuFt920)
        return ReadYaesuStatus(BuildCommand(0, 0, 0, 0, 0xFA), m_ft920Flags, 8, "Read FT-920 status flags",
                               BuildCommand(0, 0, 0, 3, 0x10), m_ft920Update, 28, "Read FT-920 status update");
    if (YaesuDialectOf(m_strModel) == YaesuFt990)
        return ReadYaesuStatus(BuildCommand(0, 0, 0, 0, 0xFA), m_ft990Flags, 5, "Read FT-990 status flags",
                               BuildCommand(0, 0, 0, 3, 0x10), m_ft990Update, 32, "Read FT-990 status update");
    if (YaesuDialectIn(m_strModel, {YaesuFt1000MkV, YaesuFt1000D}))
        return ReadYaesuStatus({}, nullptr, 0, {}, BuildCommand(0, 0, 0, 3, 0x10), m_ft1000Update, 32,
                               "Read FT-1000 status update");
    return false;
}

bool CConnection::SendYaesuCommandAndRefresh(uint8_t nOpcode, uint8_t nP1, uint8_t nP2, uint8_t nP3, uint8_t nP4)
{
    CExchangeLock lock(*this);
    const QByteArray abyFrame = yaesu::BuildCommand(nP1, nP2, nP3, nP4, nOpcode);
    int nWritten = 0;
    if (!m_transport.Write(m_hPort, abyFrame.constData(), yaesu::kCommandLength, nWritten) ||
        nWritten != yaesu::kCommandLength)
        return false;
    if (YaesuDialectOf(m_strModel) == YaesuFt767) {
        QThread::msleep(50);
        m_transport.Write(m_hPort, Ft767Acknowledgement().constData(), yaesu::kCommandLength, nWritten);
    }
    if (YaesuDialectIn(m_strModel, {YaesuFt100, YaesuFt900, YaesuFt920, YaesuFt990, YaesuFt1000MkV, YaesuFt1000D})) {
        QThread::msleep(250);
        ReadYaesuStatusForModel();
    } else if (YaesuDialectIn(m_strModel, {YaesuFt847, YaesuFt767})) {
        QThread::msleep(100);
    } else {
        char chReply = 0;
        int nRead = 0;
        m_transport.Read(m_hPort, &chReply, 1, nRead);
    }
    return true;
}

bool CConnection::SetYaesuFrequency(int nVfo, uint32_t nHz)
{
    CExchangeLock lock(*this);
    // Tens of hertz as eight packed decimal digits (the digits above are dropped).
    const uint32_t nUnits = (nHz / 10) % 100000000u;
    const QByteArray abyMsbFirst = yaesu::EncodeBcd(nUnits, true);
    const auto B = [&](int i) { return static_cast<uint8_t>(abyMsbFirst.at(i - 1)); };

    QByteArray abyFrame;
    if (YaesuDialectIn(m_strModel, {YaesuFt900, YaesuFt990, YaesuFt100})) {
        abyFrame = yaesu::BuildCommand(B(4), B(3), B(2), B(1), 0x0A);
    } else if (YaesuDialectIn(m_strModel, {YaesuFt920, YaesuFt1000MkV, YaesuFt1000D})) {
        abyFrame = yaesu::BuildCommand(B(4), B(3), B(2), B(1), nVfo == 1 ? 0x8A : 0x0A);
    } else if (YaesuDialectOf(m_strModel) == YaesuFt847) {
        const bool bSat = GetButtonState("SAT") != 0;
        const uint8_t nOp = bSat ? (nVfo == 1 ? 0x21 : 0x11) : (nVfo == 1 ? 0x11 : 0x01);
        abyFrame = yaesu::BuildCommand(B(1), B(2), B(3), B(4), nOp);
    } else if (YaesuDialectOf(m_strModel) == YaesuFt767) {
        abyFrame = yaesu::BuildCommand(B(4), B(3), B(2), B(1), 0x08);
    } else {
        abyFrame = yaesu::BuildCommand(B(1), B(2), B(3), B(4), 0x01);
    }

    if (YaesuDialectOf(m_strModel) == YaesuFt767) {
        SendFT767Command(abyFrame);
    } else {
        int nWritten = 0;
        m_transport.Write(m_hPort, abyFrame.constData(), yaesu::kCommandLength, nWritten);
    }
    ReadYaesuCommandAck();
    return true;
}

void CConnection::ReadYaesuCommandAck()
{
    CExchangeLock lock(*this);
    if (YaesuDialectIn(m_strModel,
                       {YaesuFt900, YaesuFt847, YaesuFt767, YaesuFt920, YaesuFt990, YaesuFt100, YaesuFt1000MkV, YaesuFt1000D}))
        return;
    char chReply = 0;
    int nRead = 0;
    m_transport.Read(m_hPort, &chReply, 1, nRead);
}

bool CConnection::SetYaesuMode(uint8_t nMode)
{
    CExchangeLock lock(*this);
    bool bWritten = false;
    if (YaesuDialectIn(m_strModel, {YaesuFt900, YaesuFt920, YaesuFt990, YaesuFt100, YaesuFt1000MkV, YaesuFt1000D}))
        bWritten = SendYaesuCommand(0x00, 0x00, 0x00, nMode, 0x0C);
    else if (YaesuDialectOf(m_strModel) == YaesuFt767)
        bWritten = SendFT767Command(yaesu::BuildCommand(0x00, 0x00, 0x00, nMode, 0x0A));
    else
        bWritten = SendYaesuCommand(nMode, 0x00, 0x00, 0x00, 0x07);
    if (!bWritten)
        return false;
    char chReply = 0;
    int nRead = 0;
    m_transport.Read(m_hPort, &chReply, 1, nRead);
    return true;
}

void CConnection::ClearYaesuReplyCache()
{
    CExchangeLock lock(*this);
    std::memset(m_yaesuMainReply, 0, sizeof(m_yaesuMainReply));
    std::memset(m_yaesuSatRxReply, 0, sizeof(m_yaesuSatRxReply));
    std::memset(m_yaesuSatTxReply, 0, sizeof(m_yaesuSatTxReply));
    m_nYaesuRxStatus = 0;
    m_nYaesuTxStatus = 0;
    m_bYaesuMainFresh = m_bYaesuSatRxFresh = m_bYaesuSatTxFresh = false;
    m_bYaesuMainOk = m_bYaesuSatRxOk = m_bYaesuSatTxOk = false;
    m_bYaesuRxStatusFresh = m_bYaesuTxStatusFresh = false;
}

uint8_t CConnection::ReadYaesuStatusByte(bool bTransmit)
{
    CExchangeLock lock(*this);
    bool& bFresh = bTransmit ? m_bYaesuTxStatusFresh : m_bYaesuRxStatusFresh;
    uint8_t& nStatus = bTransmit ? m_nYaesuTxStatus : m_nYaesuRxStatus;
    if (!bFresh) {
        bFresh = true;
        const uint8_t nOp = bTransmit ? m_nYaesuTxStatusOp : m_nYaesuRxStatusOp;
        ExchangeYaesu(yaesu::BuildCommand(0x00, 0x00, 0x00, 0x00, nOp), &nStatus, 1,
                      bTransmit ? "Read TX status" : "Read RX status");
    }
    return nStatus;
}
