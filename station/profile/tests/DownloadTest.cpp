#include "ZLVBuildVersion.h"
#include "platform/LastError.h"
#include "station/profile/Download.h"
#include "testsupport/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <gtest/gtest.h>

#include <curl/curl.h>
#include <memory>

namespace {

QString Python()
{
    // The system interpreter carries the Debian python3 packages the servers use.
    return QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

// One loopback server of download_servers.py, stopped with the object.
class CLoopbackServer {
public:
    explicit CLoopbackServer(const QStringList& aArgs)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(Python(), QStringList{zlvtest::SourceDir() + "/station/profile/tests/download_servers.py"} + aArgs);
        QElapsedTimer timer;
        timer.start();
        QByteArray abyOut;
        while (timer.elapsed() < 20000 && !abyOut.contains('\n')) {
            m_process.waitForReadyRead(200);
            abyOut += m_process.readAllStandardOutput();
        }
        if (abyOut.startsWith("PORT "))
            m_nPort = abyOut.mid(5).trimmed().toInt();
    }
    ~CLoopbackServer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    int Port() const { return m_nPort; }

private:
    QProcess m_process;
    int m_nPort = 0;
};

// A throw-away self-signed certificate for localhost and 127.0.0.1.
struct CCertificate {
    QString strCert, strKey;
    bool bMade = false;
};

const CCertificate& TestCertificate()
{
    static CCertificate cert = [] {
        CCertificate c;
        const QString strDir = zlvtest::TestRoot() + "/tls";
        QDir().mkpath(strDir);
        c.strCert = strDir + "/cert.pem";
        c.strKey = strDir + "/key.pem";
        QProcess openssl;
        openssl.setStandardOutputFile(QProcess::nullDevice());
        openssl.setStandardErrorFile(QProcess::nullDevice());
        openssl.start(
            "openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", c.strKey, "-out", c.strCert,
                        "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"});
        c.bMade = openssl.waitForFinished(60000) && openssl.exitCode() == 0 && QFile::exists(c.strCert);
        return c;
    }();
    return cert;
}

CDownloadOptions ShortTimeouts()
{
    CDownloadOptions options;
    options.nConnectTimeoutMs = 5000;
    options.nStallTimeoutS = 2;
    options.nTotalTimeoutS = 30;
    return options;
}

}  // namespace

TEST(Download, HttpBodiesAndHeaders)
{
    CLoopbackServer server({"http"});
    ASSERT_GT(server.Port(), 0);
    const QString strBase = QStringLiteral("http://127.0.0.1:%1").arg(server.Port());

    struct Case {
        QString strURL;
        QByteArray abyBody;
    } const aCases[] = {
        {strBase + "/hello.txt", "Hello, station!\n"},
        {QStringLiteral("http://localhost:%1/hello.txt").arg(server.Port()), "Hello, station!\n"},
        {QStringLiteral("HTTP://LOCALHOST:%1/hello.txt").arg(server.Port()), "Hello, station!\n"},
        {QStringLiteral("127.0.0.1:%1/hello.txt").arg(server.Port()), "Hello, station!\n"},  // no scheme: http
        {strBase + "/dir.with.dots/file.v1.txt", "dots in the path\n"},
        {strBase + "/redirect", "Hello, station!\n"},
        {strBase + "/agent", "ZLV/" ZLV_VERSION_TEXT},
    };
    for (const Case& c : aCases) {
        QByteArray abyBody;
        QString strHeaders;
        EXPECT_EQ(DownloadURLWithHeaders(c.strURL, abyBody, strHeaders, ShortTimeouts()), 1) << c.strURL.toStdString();
        EXPECT_EQ(abyBody, c.abyBody) << c.strURL.toStdString();
        EXPECT_TRUE(strHeaders.startsWith("HTTP/1.1 200")) << strHeaders.toStdString();
        EXPECT_TRUE(strHeaders.contains("X-Station-Test: yes\r\n"));
        EXPECT_TRUE(strHeaders.endsWith("\r\n\r\n"));
        EXPECT_EQ(platform::GetLastErrorCode(), 0u);
    }

    QByteArray abyBody("stale");
    EXPECT_EQ(DownloadURL(strBase + "/empty", abyBody, ShortTimeouts()), 1);
    EXPECT_TRUE(abyBody.isNull());

    EXPECT_EQ(DownloadURL(strBase + "/big", abyBody, ShortTimeouts()), 1);
    ASSERT_EQ(abyBody.size(), 256 * 4096);
    EXPECT_EQ(static_cast<unsigned char>(abyBody[1000]), 1000 % 256);
}

TEST(Download, FailureStatusIsAFailure)
{
    CLoopbackServer server({"http"});
    ASSERT_GT(server.Port(), 0);
    for (const char* pszPath : {"/missing", "/error"}) {
        QByteArray abyBody;
        QString strHeaders;
        CDownloadStatus status;
        EXPECT_EQ(FetchURL(true, QStringLiteral("http://127.0.0.1:%1%2").arg(server.Port()).arg(pszPath), abyBody,
                           strHeaders, ShortTimeouts(), &status),
                  0);
        EXPECT_TRUE(abyBody.isNull());
        EXPECT_TRUE(strHeaders.isNull());
        EXPECT_EQ(platform::GetLastErrorCode(), 12003u);
        EXPECT_GE(status.nResponseCode, 404);
    }
}

TEST(Download, IPv6Loopback)
{
    CLoopbackServer server({"http6"});
    if (server.Port() == 0)
        GTEST_SKIP() << "no IPv6 loopback here";
    QByteArray abyBody;
    EXPECT_EQ(DownloadURL(QStringLiteral("http://[::1]:%1/dir.with.dots/file.v1.txt").arg(server.Port()), abyBody,
                          ShortTimeouts()),
              1);
    EXPECT_EQ(abyBody, "dots in the path\n");
}

TEST(Download, HttpsNeedsATrustedCertificateAndTls12)
{
    const CCertificate& cert = TestCertificate();
    ASSERT_TRUE(cert.bMade);
    CLoopbackServer server({"https", cert.strCert, cert.strKey});
    ASSERT_GT(server.Port(), 0);
    QByteArray abyBody;
    QString strHeaders;

    // Not trusted: refused.
    for (const QString& strHost : {QString("127.0.0.1"), QString("localhost")}) {
        const QString strURL = QStringLiteral("https://%1:%2/hello.txt").arg(strHost).arg(server.Port());
        EXPECT_EQ(DownloadURLWithHeaders(strURL, abyBody, strHeaders, ShortTimeouts()), 0);
        EXPECT_TRUE(abyBody.isNull());
        EXPECT_EQ(platform::GetLastErrorCode(), 12175u);

        // Trusted because the caller names the certificate.
        CDownloadOptions options = ShortTimeouts();
        options.strCAFile = cert.strCert;
        EXPECT_EQ(DownloadURLWithHeaders(strURL, abyBody, strHeaders, options), 1);
        EXPECT_EQ(abyBody, "Hello, station!\n");
        EXPECT_TRUE(strHeaders.contains("X-Station-Test: yes"));
    }

    // A server that offers nothing newer than TLS 1.1 is refused even when trusted.
    CLoopbackServer oldServer({"tls11", cert.strCert, cert.strKey});
    if (oldServer.Port() == 0)
        GTEST_SKIP() << "the TLS library here cannot serve TLS 1.1 at all";
    CDownloadOptions options = ShortTimeouts();
    options.strCAFile = cert.strCert;
    EXPECT_EQ(DownloadURL(QStringLiteral("https://localhost:%1/hello.txt").arg(oldServer.Port()), abyBody, options), 0);
    EXPECT_TRUE(abyBody.isNull());
    EXPECT_NE(platform::GetLastErrorCode(), 0u);
}

// The TLS library's own defaults on this system already refuse TLS 1.1, which would hide a
// download that allowed it. So this test runs itself again in a child process whose TLS
// library is configured to allow TLS 1.0 and the weakest ciphers: there only the
// download's own minimum stands between the client and a server that offers nothing
// newer than TLS 1.1.
const char* const kLaxTlsChild = "ZLV_LAX_TLS_CHILD";

TEST(Download, OwnTlsMinimumRefusesTls11WhereTheSystemWouldAllowIt)
{
    const CCertificate& cert = TestCertificate();
    ASSERT_TRUE(cert.bMade);
    if (qEnvironmentVariableIsSet(kLaxTlsChild)) {
        CLoopbackServer oldServer({"tls11", cert.strCert, cert.strKey});
        if (oldServer.Port() == 0)
            GTEST_SKIP() << "the TLS library here cannot serve TLS 1.1 at all";
        const QString strURL = QStringLiteral("https://localhost:%1/hello.txt").arg(oldServer.Port());

        // Control: the server really completes a TLS 1.1 handshake with a lax client.
        QProcess client;
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start("openssl", {"s_client", "-tls1_1", "-cipher", "DEFAULT@SECLEVEL=0", "-CAfile", cert.strCert,
                                 "-connect", QStringLiteral("127.0.0.1:%1").arg(oldServer.Port())});
        client.write("Q\n");
        client.closeWriteChannel();
        ASSERT_TRUE(client.waitForFinished(20000));
        const QByteArray abyClient = client.readAll();
        ASSERT_TRUE(abyClient.contains("Protocol  : TLSv1.1")) << abyClient.toStdString();

        // Control: in this process a libcurl transfer whose minimum is TLS 1.0 gets the page.
        CURL* h = curl_easy_init();
        ASSERT_NE(h, nullptr);
        const QByteArray abyURL = strURL.toUtf8();
        const QByteArray abyCAFile = cert.strCert.toLocal8Bit();
        curl_easy_setopt(h, CURLOPT_URL, abyURL.constData());
        curl_easy_setopt(h, CURLOPT_CAINFO, abyCAFile.constData());
        curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_0));
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, +[](char*, size_t n, size_t m, void*) { return n * m; });
        curl_easy_setopt(h, CURLOPT_TIMEOUT, 20L);
        const CURLcode nControl = curl_easy_perform(h);
        curl_easy_cleanup(h);
        ASSERT_EQ(nControl, CURLE_OK) << curl_easy_strerror(nControl);

        // The download itself refuses the same server.
        CDownloadOptions options = ShortTimeouts();
        options.strCAFile = cert.strCert;
        QByteArray abyBody;
        EXPECT_EQ(DownloadURL(strURL, abyBody, options), 0);
        EXPECT_TRUE(abyBody.isNull());
        EXPECT_EQ(platform::GetLastErrorCode(), 12030u);
        return;
    }

    const QString strConf = zlvtest::TestRoot() + "/lax-openssl.cnf";
    QFile conf(strConf);
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    conf.write("openssl_conf = openssl_init\n"
               "[openssl_init]\nssl_conf = ssl_sect\n"
               "[ssl_sect]\nsystem_default = system_default_sect\n"
               "[system_default_sect]\nMinProtocol = TLSv1\nCipherString = DEFAULT@SECLEVEL=0\n");
    conf.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OPENSSL_CONF", strConf);
    env.insert(kLaxTlsChild, "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=Download.OwnTlsMinimumRefusesTls11WhereTheSystemWouldAllowIt"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray abyOut = child.readAll();
    if (abyOut.contains("[  SKIPPED ]"))
        GTEST_SKIP() << "the TLS library here cannot serve TLS 1.1 at all";
    EXPECT_EQ(child.exitCode(), 0) << abyOut.toStdString();
    EXPECT_TRUE(abyOut.contains("[  PASSED  ] 1 test")) << abyOut.toStdString();
}

TEST(Download, RefusedAndStalledServersFailWithinTheirTimeouts)
{
    // A port that nobody listens on.
    int nClosedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        nClosedPort = probe.serverPort();
    }
    QByteArray abyBody;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(DownloadURL(QStringLiteral("http://127.0.0.1:%1/x").arg(nClosedPort), abyBody, ShortTimeouts()), 0);
    EXPECT_EQ(platform::GetLastErrorCode(), 12029u);
    EXPECT_LT(timer.elapsed(), 5000);

    CLoopbackServer stall({"stall"});
    ASSERT_GT(stall.Port(), 0);
    for (const QString& strURL : {QStringLiteral("http://127.0.0.1:%1/x").arg(stall.Port()),
                                  QStringLiteral("https://127.0.0.1:%1/x").arg(stall.Port()),
                                  QStringLiteral("ftp://127.0.0.1:%1/x").arg(stall.Port())}) {
        timer.restart();
        CDownloadOptions options = ShortTimeouts();
        bool bFailed = false;
        try {
            bFailed = DownloadURL(strURL, abyBody, options) == 0;
        } catch (const CInternetException& e) {
            bFailed = true;
            EXPECT_EQ(e.m_dwError, 12002u) << e.m_strText.toStdString();
        }
        EXPECT_TRUE(bFailed) << strURL.toStdString();
        EXPECT_EQ(platform::GetLastErrorCode(), 12002u) << strURL.toStdString();
        EXPECT_LT(timer.elapsed(), 15000) << strURL.toStdString();
        EXPECT_TRUE(abyBody.isNull());
    }
}

TEST(Download, FtpFilesAndFailures)
{
    CLoopbackServer server({"ftp"});
    ASSERT_GT(server.Port(), 0);
    QByteArray abyBody;
    QString strHeaders("stale");
    EXPECT_EQ(FetchURL(true, QStringLiteral("ftp://127.0.0.1:%1/pub/file.txt").arg(server.Port()), abyBody, strHeaders,
                       ShortTimeouts()),
              1);
    EXPECT_EQ(abyBody, "FTP body\r\nline 2\r\n");  // binary: line ends unchanged
    EXPECT_TRUE(strHeaders.isNull());

    EXPECT_EQ(DownloadFile(QStringLiteral("localhost:%1").arg(server.Port()), "pub/data.bin", abyBody, ShortTimeouts()), 1);
    ASSERT_EQ(abyBody.size(), 256 * 64);
    EXPECT_EQ(static_cast<unsigned char>(abyBody[300]), 300 % 256);

    abyBody = "stale";
    try {
        DownloadFile(QStringLiteral("127.0.0.1:%1").arg(server.Port()), "/pub/none.txt", abyBody, ShortTimeouts());
        ADD_FAILURE() << "a missing file must raise";
    } catch (const CInternetException& e) {
        EXPECT_NE(e.m_dwError, 0u);
        EXPECT_FALSE(e.m_strText.isEmpty());
    }
    EXPECT_TRUE(abyBody.isNull());
}

TEST(Download, OtherSchemesAreRefused)
{
    QByteArray abyBody;
    EXPECT_EQ(DownloadURL("file:///etc/passwd", abyBody), 0);
    EXPECT_EQ(platform::GetLastErrorCode(), 12006u);
    EXPECT_TRUE(abyBody.isNull());
}
