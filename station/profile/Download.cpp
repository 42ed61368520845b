#include "station/profile/Download.h"

#include "ZLVBuildVersion.h"
#include "platform/DebugOutput.h"
#include "platform/LastError.h"
#include "station/profile/StationSingleton.h"

#include <QMutexLocker>
#include <curl/curl.h>
#include <mutex>

namespace {

// WinHTTP error numbers that the download reports through the thread's last error.
namespace HttpError {
constexpr uint32_t Timeout = 12002;
constexpr uint32_t ServerFailureStatus = 12003;
constexpr uint32_t InternalError = 12004;
constexpr uint32_t InvalidUrl = 12005;
constexpr uint32_t UnrecognizedScheme = 12006;
constexpr uint32_t NameNotResolved = 12007;
constexpr uint32_t CannotConnect = 12029;
constexpr uint32_t ConnectionError = 12030;
constexpr uint32_t SecureFailure = 12175;
}  // namespace HttpError

void InitialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

uint32_t ErrorFromCurl(CURLcode nCode)
{
    switch (nCode) {
    case CURLE_OK: return 0;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_URL_MALFORMAT: return HttpError::InvalidUrl;
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpError::UnrecognizedScheme;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::NameNotResolved;
    case CURLE_COULDNT_CONNECT: return HttpError::CannotConnect;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM: return HttpError::SecureFailure;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return HttpError::ConnectionError;
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_LOGIN_DENIED:
    case CURLE_FTP_COULDNT_RETR_FILE: return HttpError::ServerFailureStatus;
    default: return HttpError::InternalError;
    }
}

struct CTransfer {
    QByteArray abyBody;
    QByteArray abyHeaders;
    bool bCollectHeaders = false;
};

size_t OnBody(char* pData, size_t nSize, size_t nCount, void* pUser)
{
    auto* pTransfer = static_cast<CTransfer*>(pUser);
    pTransfer->abyBody.append(pData, static_cast<qsizetype>(nSize * nCount));
    return nSize * nCount;
}

size_t OnHeader(char* pData, size_t nSize, size_t nCount, void* pUser)
{
    auto* pTransfer = static_cast<CTransfer*>(pUser);
    const QByteArray abyLine(pData, static_cast<qsizetype>(nSize * nCount));
    if (pTransfer->bCollectHeaders) {
        // Keep only the headers of the final response: a new status line (after a
        // redirect or a 100 Continue) starts them afresh.
        if (abyLine.startsWith("HTTP/"))
            pTransfer->abyHeaders.clear();
        pTransfer->abyHeaders.append(abyLine);
    }
    return nSize * nCount;
}

struct CurlDeleter {
    void operator()(CURL* p) const { curl_easy_cleanup(p); }
};

// Runs one transfer. Returns true on success; on failure sets the thread's last error and
// the status and writes the reason to the debugger output.
bool Transfer(const QString& strURL, bool bFtp, bool bWantHeaders, const CDownloadOptions& options, CTransfer& transfer,
              CDownloadStatus& status)
{
    InitialiseCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> pCurl(curl_easy_init());
    if (!pCurl) {
        status.strError = QStringLiteral("cannot start a transfer");
        platform::SetLastErrorCode(HttpError::InternalError);
        return false;
    }
    CURL* h = pCurl.get();
    char szError[CURL_ERROR_SIZE] = {};
    const QByteArray abyURL = strURL.toUtf8();
    const QByteArray abyAgent = DownloadUserAgent().toUtf8();
    const QByteArray abyCAFile = options.strCAFile.toLocal8Bit();
    transfer.bCollectHeaders = bWantHeaders && !bFtp;

    curl_easy_setopt(h, CURLOPT_URL, abyURL.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, szError);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, abyAgent.constData());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
    // Time-outs for every stage: connecting, a stalled transfer, the whole transfer.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, options.nConnectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, options.nLowSpeedBytes);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, options.nStallTimeoutS);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, options.nTotalTimeoutS);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, options.nStallTimeoutS);
    // TLS 1.2 or later with full verification of the peer and its name.
    curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!abyCAFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, abyCAFile.constData());
    // Binary FTP transfers; passive data connections, which work through firewalls and NAT.
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 0L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);

    const CURLcode nCode = curl_easy_perform(h);
    status.nCurlCode = nCode;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status.nResponseCode);

    uint32_t nError = ErrorFromCurl(nCode);
    if (nCode != CURLE_OK) {
        status.strError = szError[0] ? QString::fromUtf8(szError) : QString::fromUtf8(curl_easy_strerror(nCode));
    } else if (!bFtp && (status.nResponseCode < 200 || status.nResponseCode > 299)) {
        nError = HttpError::ServerFailureStatus;
        status.strError = QStringLiteral("the server answered with status %1").arg(status.nResponseCode);
    }
    if (nError != 0) {
        platform::SetLastErrorCode(nError);
        platform::OutputDebugText(QStringLiteral("Download of %1 failed::%2::%3").arg(strURL).arg(nError).arg(status.strError));
        return false;
    }
    platform::SetLastErrorCode(0);
    return true;
}

bool HasPrefix(const QString& strURL, const char* pszPrefix)
{
    return strURL.startsWith(QLatin1String(pszPrefix), Qt::CaseInsensitive);
}

int FetchFtp(const QString& strURL, QByteArray& abyBody, const CDownloadOptions& options, CDownloadStatus& status)
{
    QMutexLocker guard(&GetStationSingleton().m_csDownload);
    abyBody = QByteArray();
    CTransfer transfer;
    if (!Transfer(strURL, true, false, options, transfer, status))
        throw CInternetException(platform::GetLastErrorCode(), status.strError);
    if (!transfer.abyBody.isEmpty())
        abyBody = transfer.abyBody;
    return 1;
}

}  // namespace

CInternetException::CInternetException(unsigned int dwError, QString strText)
    : m_dwError(dwError), m_strText(std::move(strText)), m_abyWhat(m_strText.toUtf8())
{
}

QString DownloadUserAgent()
{
    return QStringLiteral("ZLV/" ZLV_VERSION_TEXT);
}

int FetchURL(bool bWantHeaders, const QString& strURL, QByteArray& abyBody, QString& strHeaders,
             const CDownloadOptions& options, CDownloadStatus* pStatus)
{
    QMutexLocker guard(&GetStationSingleton().m_csDownload);
    CDownloadStatus localStatus;
    CDownloadStatus& status = pStatus ? *pStatus : localStatus;
    status = CDownloadStatus();
    abyBody = QByteArray();
    strHeaders = QString();

    const QString strTrimmed = strURL.trimmed();
    if (HasPrefix(strTrimmed, "ftp://"))
        return FetchFtp(strTrimmed, abyBody, options, status);

    QString strFull = strTrimmed;
    if (!HasPrefix(strTrimmed, "http://") && !HasPrefix(strTrimmed, "https://")) {
        if (strTrimmed.contains(QLatin1String("://"))) {
            status.strError = QStringLiteral("unsupported scheme");
            platform::SetLastErrorCode(HttpError::UnrecognizedScheme);
            platform::OutputDebugText(QStringLiteral("Download of %1 failed::%2::%3")
                                          .arg(strURL)
                                          .arg(HttpError::UnrecognizedScheme)
                                          .arg(status.strError));
            return 0;
        }
        // A URL without a scheme is fetched over plain HTTP.
        strFull = QStringLiteral("http://") + strTrimmed;
    }

    CTransfer transfer;
    if (!Transfer(strFull, false, bWantHeaders, options, transfer, status))
        return 0;
    if (!transfer.abyBody.isEmpty())
        abyBody = transfer.abyBody;
    if (bWantHeaders && !transfer.abyHeaders.isEmpty())
        strHeaders = QString::fromLatin1(transfer.abyHeaders);
    return 1;
}

int DownloadURL(const QString& strURL, QByteArray& abyBody, const CDownloadOptions& options)
{
    QString strHeaders;
    return FetchURL(false, strURL, abyBody, strHeaders, options);
}

int DownloadURLWithHeaders(const QString& strURL, QByteArray& abyBody, QString& strHeaders,
                           const CDownloadOptions& options)
{
    return FetchURL(true, strURL, abyBody, strHeaders, options);
}

int DownloadFile(const QString& strServer, const QString& strPath, QByteArray& abyBody, const CDownloadOptions& options)
{
    QString strPathPart = strPath;
    if (!strPathPart.startsWith(u'/'))
        strPathPart.prepend(u'/');
    CDownloadStatus status;
    return FetchFtp(QStringLiteral("ftp://") + strServer + strPathPart, abyBody, options, status);
}
