#pragma once

// URL downloads into memory with one blocking call (HTTP, HTTPS and FTP over libcurl).
// All downloads of one program hold the station singleton's download lock, so they run
// one after another. Every transfer has a connect time-out and a stall time-out; HTTPS
// needs TLS 1.2 or later and a certificate that verifies, unless the caller names the
// certificate (authority) file to trust for this transfer.
//
// Success is a completed transfer with a 2xx status (redirects are followed, at most 5,
// to http or https only). On failure the body and headers are null, the thread's last
// error (platform::GetLastErrorCode) holds the WinHTTP-style error number
// (12002 time-out, 12003 server answered with a failure status, 12005 bad URL, 12006
// unsupported scheme, 12007 name not resolved, 12029 cannot connect, 12030 connection
// reset or TLS refused, 12175 certificate not accepted) and the reason goes to the
// debugger output.

#include <QByteArray>
#include <QString>
#include <exception>

struct CDownloadOptions {
    // Time allowed for the connection (including the TLS handshake and FTP login).
    long nConnectTimeoutMs = 30000;
    // A transfer that moves less than nLowSpeedBytes per second for nStallTimeoutS seconds fails.
    long nStallTimeoutS = 60;
    long nLowSpeedBytes = 1;
    // Upper bound of the whole transfer.
    long nTotalTimeoutS = 600;
    // A PEM file of certificates to trust for this transfer instead of the system's store
    // (for example a server's own self-signed certificate). Empty: the system's store.
    QString strCAFile;
};

// What a download reports beside its result.
struct CDownloadStatus {
    long nResponseCode = 0;  // last HTTP status or FTP reply code; 0 when none arrived
    int nCurlCode = 0;       // libcurl's result code
    QString strError;        // why it failed; empty on success
};

// A failed FTP download.
class CInternetException : public std::exception {
public:
    CInternetException(unsigned int dwError, QString strText);
    const char* what() const noexcept override { return m_abyWhat.constData(); }

    unsigned int m_dwError;
    QString m_strText;

private:
    QByteArray m_abyWhat;
};

// Downloads the URL ("http://", "https://", "ftp://" or no prefix, which means http).
// Returns 1 with the body (null when no byte came) and, when wanted, the raw response
// headers (lines separated by CR LF) of the final response; returns 0 on failure.
// An ftp:// URL hands back null headers, and its failure raises CInternetException.
int FetchURL(bool bWantHeaders, const QString& strURL, QByteArray& abyBody, QString& strHeaders,
             const CDownloadOptions& options = CDownloadOptions(), CDownloadStatus* pStatus = nullptr);

int DownloadURL(const QString& strURL, QByteArray& abyBody, const CDownloadOptions& options = CDownloadOptions());
int DownloadURLWithHeaders(const QString& strURL, QByteArray& abyBody, QString& strHeaders,
                           const CDownloadOptions& options = CDownloadOptions());

// Downloads a file by anonymous FTP (binary transfer) from a server ("host" or
// "host:port"). Returns 1; on failure sets the body to null and raises CInternetException.
int DownloadFile(const QString& strServer, const QString& strPath, QByteArray& abyBody,
                 const CDownloadOptions& options = CDownloadOptions());

// The user agent of every HTTP request: "ZLV/" and the suite's version.
QString DownloadUserAgent();
