#include "logbook/views/ContactListener.h"

#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/views/LogbookViewCore.h"
#include "logbook/views/QSOInterchange.h"
#include "station/core/AppServices.h"
#include "station/country/CountryLookup.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QThread>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kBufferSize = 4095;
constexpr int kMinimumLength = 51;

void Log(const QString& strCategory, const QString& strText)
{
    AppServices::Log(0, strCategory, strText);
}

// Index of a name without regard to case; -1 when absent.
qsizetype FindNoCase(const QStringList& astrNames, const QString& strName)
{
    for (qsizetype i = 0; i < astrNames.size(); ++i)
        if (astrNames.at(i).compare(strName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The socket of one run of the receive loop; closed on every way out.
class Socket {
public:
    Socket() : m_fd(::socket(AF_INET, SOCK_DGRAM, 0)) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

// Whether any of the names is a logbook field (ADIF name of a QSO column).
bool HasLogbookField(const QStringList& astrNames)
{
    for (const QString& strName : astrNames) {
        QString strUnknown;
        if (CLogbookViewCore::CheckFieldNames({strName}, strUnknown))
            return true;
    }
    return false;
}

}  // namespace

// ---- the base: thread, socket and the shared steps -------------------------------------

CUDPListenerBase::~CUDPListenerBase()
{
    // The derived destructors stop the thread before their part is gone; this is the
    // last guard.
    if (m_thread.joinable()) {
        m_bStop = true;
        m_thread.join();
    }
}

ContactListenerSettings CUDPListenerBase::Settings() const
{
    ContactListenerSettings settings;
    OnOwner([&] {
        if (m_fnSettings)
            settings = m_fnSettings();
    });
    return settings;
}

void CUDPListenerBase::Start(SendRequest fnSend, uint16_t nPort)
{
    m_fnSend = std::move(fnSend);
    // Read here, on the owner's thread: the thread below must not wait for it while the
    // owner waits for the socket.
    m_socketSettings = m_fnSettings ? m_fnSettings() : ContactListenerSettings();
    m_nPort = nPort;
    m_bStop = false;
    m_bEnded = false;
    m_bReady = false;
    m_thread = std::thread([this] {
        Run();
        m_bEnded = true;
    });
    // Back to the caller once the socket takes datagrams (or the thread gave up), so
    // that nothing sent after the start is lost to a socket not yet bound.
    QElapsedTimer timer;
    timer.start();
    while (!m_bReady && !m_bEnded && timer.elapsed() < 1000)
        QThread::msleep(1);
}

void CUDPListenerBase::Stop()
{
    if (!m_thread.joinable())
        return;
    m_bStop = true;
    // The thread may be waiting for this thread to perform its request: keep the
    // requests flowing while waiting.
    QElapsedTimer timer;
    timer.start();
    bool bLogged = false;
    while (!m_bEnded) {
        if (!bLogged && timer.elapsed() > 1000) {
            Log(GetLogSource(), QStringLiteral("UDP Send Thread did not stop"));
            bLogged = true;
        }
        // Requests handed to this thread are run here (a view stopping its own listener).
        if (QAbstractEventDispatcher::instance(QThread::currentThread()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        else
            QThread::msleep(10);
    }
    m_thread.join();
}

void CUDPListenerBase::Run()
{
    while (!m_bStop) {
        Socket socket;
        if (socket.Fd() < 0)
            return;
        const int nOne = 1;
        ::setsockopt(socket.Fd(), SOL_SOCKET, SO_BROADCAST, &nOne, sizeof(nOne));
        ::setsockopt(socket.Fd(), SOL_SOCKET, SO_REUSEADDR, &nOne, sizeof(nOne));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        address.sin_port = htons(m_nPort);
        if (::bind(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
            return;
        const ContactListenerSettings& settings = m_socketSettings;
        if (settings.bMulticastCheck) {
            ip_mreq request{};
            if (::inet_pton(AF_INET, settings.strMulticastAddress.toLatin1().constData(), &request.imr_multiaddr) != 1)
                return;
            request.imr_interface.s_addr = htonl(INADDR_ANY);
            if (::setsockopt(socket.Fd(), IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof(request)) != 0)
                return;
        }
        timeval timeout{2, 0};
        ::setsockopt(socket.Fd(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        ::setsockopt(socket.Fd(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));

        m_bReady = true;
        bool bFirst = true;
        bool bReopen = false;
        while (!bReopen) {
            if (m_bStop)
                return;
            pollfd fd{socket.Fd(), POLLIN, 0};
            const int nReady = ::poll(&fd, 1, 250);
            if (nReady == 0 || (nReady < 0 && errno == EINTR))
                continue;
            if (nReady < 0) {
                bReopen = true;
                break;
            }
            char abyBuffer[kBufferSize + 1];
            sockaddr_in sender{};
            socklen_t nSenderSize = sizeof(sender);
            // MSG_TRUNC gives the whole length of a datagram longer than the buffer.
            const ssize_t nLength = ::recvfrom(socket.Fd(), abyBuffer, kBufferSize, MSG_TRUNC,
                                               reinterpret_cast<sockaddr*>(&sender), &nSenderSize);
            if (nLength < 0) {
                const int nError = errno;
                Log(GetLogSource(), QStringLiteral("Could not open UDP Listener on port %1, error (%2) \"%3\"")
                                        .arg(m_nPort)
                                        .arg(nError)
                                        .arg(QString::fromLocal8Bit(std::strerror(nError))));
                return;
            }
            if (nLength == 0) {
                bReopen = true;
                break;
            }
            if (nLength > kBufferSize) {
                // One oversized datagram is dropped; the listener goes on.
                Log(GetLogSource(), QStringLiteral("Datagram of %1 bytes on port %2 is longer than %3 bytes; dropped")
                                        .arg(nLength)
                                        .arg(m_nPort)
                                        .arg(kBufferSize));
                continue;
            }
            if (nLength < kMinimumLength)
                continue;
            m_nLastSourcePort = ntohs(sender.sin_port);
            ProcessDatagram(QByteArray(abyBuffer, static_cast<qsizetype>(nLength)), bFirst);
            bFirst = false;
        }
    }
}

void CUDPListenerBase::FillMissingFields(QStringList& astrNames, QStringList& astrValues)
{
    const ContactListenerSettings settings = Settings();
    if (!settings.bFill && !settings.bLookup)
        return;
    const bool bCountry = astrNames.contains(QStringLiteral("COUNTRY"));
    const bool bDxcc = astrNames.contains(QStringLiteral("DXCC"));
    QString strCall;
    const qsizetype nCall = astrNames.lastIndexOf(QStringLiteral("CALL"));
    if (nCall >= 0)
        strCall = astrValues.value(nCall);
    if (strCall.isEmpty()) {
        const qsizetype nOperator = astrNames.indexOf(QStringLiteral("OPERATOR"));
        if (nOperator >= 0)
            strCall = astrValues.value(nOperator);
    }
    QString strCountry;
    if (!bCountry && !strCall.isEmpty()) {
        strCall.replace(QChar(0x00D8), QLatin1Char('0'));
        char16_t aszBuffer[257] = {};
        CountryNameFromCallsign(strCall, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), aszBuffer, 256);
        strCountry = QString::fromUtf16(aszBuffer);
        astrNames << QStringLiteral("COUNTRY");
        astrValues << strCountry;
    }
    if (!bDxcc && !strCountry.isEmpty()) {
        char16_t aszBuffer[64] = {};
        CountryDXCCFromText(strCountry, aszBuffer, 63);
        astrNames << QStringLiteral("DXCC");
        astrValues << QString::number(QString::fromUtf16(aszBuffer).toInt());
    }
    bool bLookupHook = false;
    OnOwner([&] { bLookupHook = static_cast<bool>(m_fnLookup); });
    if (!settings.bLookup || !bLookupHook || strCall.isEmpty())
        return;
    QHash<QString, QString> result;
    OnOwner([&] { result = m_fnLookup(strCall); });
    static const char* const kColumns[] = {"ADDRESS", "QTH", "COUNTRY", "DXCC", "IOTA", "CQZ", "ITUZ",
                                           "LAT",     "LON", "STATE",   "GRIDSQUARE", "NAME", "CONT", "CNTY"};
    for (const char* pszField : kColumns) {
        const QString strField = QString::fromLatin1(pszField);
        const auto it = result.constFind(QStringLiteral("COL_") + strField);
        if (it == result.constEnd())
            continue;
        const qsizetype nIndex = FindNoCase(astrNames, strField);
        if (nIndex < 0) {
            if (!it.value().isEmpty()) {
                astrNames << strField;
                astrValues << it.value();
            }
        } else if (strField == QLatin1String("GRIDSQUARE")) {
            MergeGridSquare(astrValues[nIndex], it.value());
        } else if (astrValues.at(nIndex).isEmpty()) {
            astrValues[nIndex] = it.value();
        }
    }
}

void CUDPListenerBase::MergeGridSquare(QString& strValue, const QString& strLocator)
{
    if (strLocator.isEmpty())
        return;
    if (strValue.isEmpty()) {
        strValue = strLocator;
        return;
    }
    if (strValue.left(4) == strLocator.left(4) && strValue.size() < strLocator.size())
        strValue = strLocator;
}

void CUDPListenerBase::AddSolarIndices(QStringList& astrNames, QStringList& astrValues)
{
    QStringList astrIndices;
    OnOwner([&] {
        if (m_fnSolarIndices)
            astrIndices = m_fnSolarIndices();
    });
    const char* const kFields[] = {"A_INDEX", "K_INDEX", "SFI"};
    for (int i = 0; i < 3; ++i) {
        const QString strField = QString::fromLatin1(kFields[i]);
        if (astrNames.contains(strField))
            continue;
        astrNames << strField;
        astrValues << astrIndices.value(i);
    }
}

void CUDPListenerBase::MergeMyStation(QStringList& astrNames, QStringList& astrValues, int nSetting)
{
    if (nSetting == 2 || nSetting == 3)
        OnOwner([&] {
            if (m_fnMergeMyStation)
                m_fnMergeMyStation(astrNames, astrValues);
        });
}

bool CUDPListenerBase::AddQSO(const QStringList& astrNames, const QStringList& astrValues)
{
    if (!m_fnSend || astrNames.isEmpty())
        return false;
    // Fields the logbook has no column for are left out (the record would refuse them).
    QStringList astrFields, astrTexts;
    for (qsizetype i = 0; i < astrNames.size(); ++i) {
        QString strUnknown;
        if (!CLogbookViewCore::CheckFieldNames({astrNames.at(i)}, strUnknown)) {
            AppServices::Log(1, GetLogSource(), QStringLiteral("Field %1 is no logbook field; left out").arg(strUnknown));
            continue;
        }
        astrFields << astrNames.at(i);
        astrTexts << astrValues.value(i);
    }
    CQSOInterchange interchange;
    QString strPath;
    interchange.WriteRequest(astrFields, astrTexts, strPath);
    m_fnSend(CViewRequest::MakeWord(2, 0), strPath);
    bool bStatus = false;
    QString strError;
    interchange.ReadResults(strPath, bStatus, strError);
    if (bStatus) {
        interchange.DeleteRequest(strPath);
        return true;
    }
    const QString strMessage = QStringLiteral("Error Adding %1 - %2").arg(strPath, strError);
    Log(GetLogSource(), strMessage);
    OnOwner([&] {
        if (m_fnShowError)
            m_fnShowError(strMessage);
    });
    return false;
}

// ---- contactinfo datagrams ------------------------------------------------------------

namespace {

// The elements the logbook takes from a contactinfo datagram and their fields.
struct ContactElement {
    const char* pszElement;
    const char* pszField;
};
const ContactElement kContactElements[] = {
    {"call", "CALL"},           {"band", "BAND"},         {"timestamp", "USER_DEFINED_9"},
    {"txfreq", "FREQ"},         {"rxfreq", "FREQ_RX"},    {"mode", "MODE"},
    {"snt", "RST_SENT"},        {"rcv", "RST_RCVD"},      {"sntnr", "STX_STRING"},
    {"rcvnr", "SRX_STRING"},    {"mycall", "OWNER_CALLSIGN"}, {"stationprefix", "STATION_CALLSIGN"},
    {"operator", "OPERATOR"},   {"contestname", "CLASS"}, {"contestnr", "CONTEST_ID"},
    {"section", "ARRL_SECT"},   {"zone", "ITUZ"},         {"continent", "CONT"},
    {"wpxprefix", "PFX"},       {"gridsquare", "GRIDSQUARE"}, {"name", "NAME"},
    {"qth", "QTH"},             {"comment", "COMMENT"},   {"power", "TX_PWR"},
    {"ismultiplier1", "ISMULTIPLIER"}, {"RoverLocation", "ROVERLOCATION"},
};

// Six numbers: day-month-year or year-month-day, then hour, minute, second.
QDateTime ReadTimestamp(const QString& strText)
{
    int anNumbers[6] = {};
    qsizetype nPos = 0;
    const qsizetype nLength = strText.size();
    const QChar achSkip[6] = {QLatin1Char('-'), QLatin1Char('-'), QLatin1Char(' '),
                              QLatin1Char(':'), QLatin1Char(':'), QChar()};
    for (int k = 0; k < 6; ++k) {
        int nValue = 0;
        bool bDigits = false;
        while (nPos < nLength && strText.at(nPos).isDigit() && nValue < 100000) {
            nValue = nValue * 10 + strText.at(nPos).digitValue();
            ++nPos;
            bDigits = true;
        }
        if (!bDigits)
            return {};
        anNumbers[k] = nValue;
        while (!achSkip[k].isNull() && nPos < nLength && strText.at(nPos) == achSkip[k])
            ++nPos;
    }
    const bool bDayFirst = anNumbers[2] > 1900;
    const QDate date = bDayFirst ? QDate(anNumbers[2], anNumbers[1], anNumbers[0])
                                 : QDate(anNumbers[0], anNumbers[1], anNumbers[2]);
    return QDateTime(date, QTime(anNumbers[3], anNumbers[4], anNumbers[5]));
}

}  // namespace

void CUDPN1MM5Listener::ReadContactInfo(const QString& strText, QStringList& astrNames, QStringList& astrValues)
{
    astrNames.clear();
    astrValues.clear();
    bool bInContact = false;
    qsizetype nPos = 0;
    while (nPos < strText.size()) {
        qsizetype nEnd = strText.indexOf(QLatin1Char('\r'), nPos);
        if (nEnd < 0)
            nEnd = strText.size();
        const QString strLine = strText.mid(nPos, nEnd - nPos).trimmed();
        nPos = nEnd;
        while (nPos < strText.size() && (strText.at(nPos) == QLatin1Char('\r') || strText.at(nPos) == QLatin1Char('\n')))
            ++nPos;
        if (!strLine.startsWith(QLatin1Char('<')))
            continue;
        const qsizetype nClose = strLine.indexOf(QLatin1Char('>'));
        if (nClose < 0)
            continue;
        const QString strName = strLine.mid(1, nClose - 1);
        const QString strRest = strLine.mid(nClose + 1);
        if (strName == QLatin1String("contactinfo")) {
            bInContact = true;
            continue;
        }
        if (strName == QLatin1String("/contactinfo")) {
            bInContact = false;
            continue;
        }
        const qsizetype nNext = strRest.indexOf(QLatin1Char('<'));
        if (!bInContact || strRest.isEmpty() || nNext < 0)
            continue;
        astrNames << strName;
        astrValues << strRest.left(nNext);
    }
}

void CUDPN1MM5Listener::MapContactInfoFields(QStringList& astrNames, QStringList& astrValues)
{
    QDateTime dtContact = QDateTime::currentDateTime();
    QString strBand;
    QStringList astrFields, astrTexts;
    for (qsizetype i = 0; i < astrNames.size(); ++i) {
        const QString& strName = astrNames.at(i);
        QString strValue = astrValues.value(i);
        if (strName == QLatin1String("band")) {
            strBand = strValue;
            continue;
        }
        if (strName == QLatin1String("timestamp")) {
            dtContact = ReadTimestamp(strValue);
            continue;
        }
        if (strName == QLatin1String("txfreq") || strName == QLatin1String("rxfreq"))
            strValue = QString::number(strValue.trimmed().toLongLong() * 10);
        const char* pszField = nullptr;
        for (const ContactElement& element : kContactElements)
            if (strName.compare(QLatin1String(element.pszElement), Qt::CaseInsensitive) == 0)
                pszField = element.pszField;
        if (!pszField)
            continue;
        astrFields << QString::fromLatin1(pszField);
        astrTexts << strValue;
    }
    const QString strTime = dtContact.isValid() ? dtContact.toString(QStringLiteral("yyyyMMdd HHmmss")) : QString();
    astrFields << QStringLiteral("QSO_DATE") << QStringLiteral("TIME_ON");
    astrTexts << strTime << strTime;
    if (strBand.isEmpty()) {
        const qsizetype nFreq = astrFields.lastIndexOf(QStringLiteral("FREQ"));
        if (nFreq >= 0)
            strBand = QString::number(QString(astrTexts.at(nFreq)).remove(QLatin1Char('.')).toULongLong() / 1000000u);
    }
    bool bNumber = false;
    double dMHz = QLocale().toDouble(strBand, &bNumber);
    if (!bNumber)
        dMHz = QLocale::c().toDouble(strBand);
    astrFields << QStringLiteral("BAND");
    astrTexts << CLogbookRecordDefns::BandFromFrequency(dMHz);
    astrNames = std::move(astrFields);
    astrValues = std::move(astrTexts);
}

void CUDPN1MM5Listener::ProcessDatagram(const QByteArray& abyData, bool bFirst)
{
    Q_UNUSED(bFirst);
    QStringList astrNames, astrValues;
    ReadContactInfo(QString::fromLocal8Bit(abyData), astrNames, astrValues);
    if (astrNames.isEmpty()) {
        Log(GetLogSource(), QStringLiteral("Datagram of %1 bytes on port %2 holds no contact; nothing added")
                                .arg(abyData.size())
                                .arg(GetPort()));
        return;
    }
    MapContactInfoFields(astrNames, astrValues);
    // Only the time and band the mapping appends: no element the logbook knows.
    if (astrNames.size() <= 3) {
        Log(GetLogSource(), QStringLiteral("Datagram of %1 bytes on port %2 holds no logbook field; nothing added")
                                .arg(abyData.size())
                                .arg(GetPort()));
        return;
    }
    FillMissingFields(astrNames, astrValues);
    AddSolarIndices(astrNames, astrValues);
    MergeMyStation(astrNames, astrValues, Settings().nMyStation);
    AddQSO(astrNames, astrValues);
}

// ---- ADIF datagrams -------------------------------------------------------------------

void CUDPN1MM9Listener::ParseADIFFields(const QString& strText, QStringList& astrNames, QStringList& astrValues)
{
    astrNames.clear();
    astrValues.clear();
    const qsizetype nSize = strText.size();
    qsizetype nPos = 0;
    while (nPos < nSize) {
        const qsizetype nOpen = strText.indexOf(QLatin1Char('<'), nPos);
        if (nOpen < 0)
            break;
        const qsizetype nClose = strText.indexOf(QLatin1Char('>'), nOpen + 1);
        if (nClose < 0)
            break;
        // "<NAME:LENGTH>" or "<NAME:LENGTH:TYPE>"; without a length the tag is skipped.
        const QString strTag = strText.mid(nOpen + 1, nClose - nOpen - 1);
        nPos = nClose + 1;
        const QStringList astrParts = strTag.split(QLatin1Char(':'));
        if (astrParts.size() < 2)
            continue;
        bool bNumber = false;
        const qsizetype nLength = astrParts.at(1).trimmed().toLongLong(&bNumber);
        if (!bNumber || nLength < 0)
            continue;  // a length that is no count: the tag is skipped, the scan goes on
        const qsizetype nTake = std::min(nLength, nSize - nPos);
        astrNames << astrParts.at(0);
        astrValues << strText.mid(nPos, nTake);
        nPos += nTake;
    }
}

void CUDPN1MM9Listener::ConvertMHzFieldToHz(const QString& strName, const QStringList& astrNames,
                                            QStringList& astrValues)
{
    const qsizetype nIndex = FindNoCase(astrNames, strName);
    if (nIndex < 0)
        return;
    const double dMHz = QLocale::c().toDouble(astrValues.at(nIndex).trimmed());
    const double dHz = dMHz * 1000000.0;
    astrValues[nIndex] = QString::number(dHz > 0 ? static_cast<unsigned long long>(dHz) : 0ull);
}

void CUDPN1MM9Listener::ProcessDatagram(const QByteArray& abyData, bool bFirst)
{
    Q_UNUSED(bFirst);
    const QString strText = QString::fromLocal8Bit(abyData);
    Log(GetLogSource(), QStringLiteral("Received QSO on port %1").arg(GetPort()));
    QStringList astrNames, astrValues;
    ParseADIFFields(strText, astrNames, astrValues);
    if (astrNames.isEmpty()) {
        Log(GetLogSource(), QStringLiteral("Datagram of %1 bytes on port %2 holds no ADIF field; nothing added")
                                .arg(abyData.size())
                                .arg(GetPort()));
        return;
    }
    for (QString& strName : astrNames)
        strName = strName.toUpper();
    if (!HasLogbookField(astrNames)) {
        Log(GetLogSource(), QStringLiteral("Datagram of %1 bytes on port %2 holds no logbook field; nothing added")
                                .arg(abyData.size())
                                .arg(GetPort()));
        return;
    }
    FillMissingFields(astrNames, astrValues);
    AddSolarIndices(astrNames, astrValues);
    ConvertMHzFieldToHz(QStringLiteral("FREQ"), astrNames, astrValues);
    ConvertMHzFieldToHz(QStringLiteral("FREQ_RX"), astrNames, astrValues);
    MergeMyStation(astrNames, astrValues, Settings().nMyStation);
    AddQSO(astrNames, astrValues);
}
