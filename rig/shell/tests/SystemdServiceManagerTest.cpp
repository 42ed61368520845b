// The systemd backend of the service manager: each step becomes a "systemctl" call with an
// argument list (names with blanks stay one argument), the unit file holds what install
// asked for, and a missing unit, a stopped service or a missing right are refused with
// the system's texts.
#include "rig/shell/AdminVerbs.h"
#include "rig/shell/ServiceManager.h"

#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A stand-in "systemctl" that writes each call's argument list as one JSON line and
// answers "is-active" from a state file.
class SystemdServiceManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(UnitDir());
        const QString strScript = m_dir.path() + "/systemctl";
        QFile file(strScript);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString("#!/usr/bin/python3\n"
                           "import json, sys\n"
                           "open('%1', 'a').write(json.dumps(sys.argv[1:]) + '\\n')\n"
                           "if sys.argv[1] == 'is-active':\n"
                           "    try: state = open('%2').read().strip()\n"
                           "    except OSError: state = 'inactive'\n"
                           "    print(state)\n"
                           "    sys.exit(0 if state == 'active' else 3)\n")
                       .arg(Calls(), m_dir.path() + "/state")
                       .toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_abyOldCtl = qgetenv("ZLV_SYSTEMCTL");
        m_abyOldDir = qgetenv("ZLV_SYSTEMD_UNIT_DIR");
        qputenv("ZLV_SYSTEMCTL", strScript.toLocal8Bit());
        qputenv("ZLV_SYSTEMD_UNIT_DIR", UnitDir().toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("ZLV_SYSTEMCTL", m_abyOldCtl);
        qputenv("ZLV_SYSTEMD_UNIT_DIR", m_abyOldDir);
    }
    QString UnitDir() const { return m_dir.path() + "/units"; }
    QString Calls() const { return m_dir.path() + "/calls"; }
    QList<QStringList> CallLists() const
    {
        QList<QStringList> aCalls;
        QFile file(Calls());
        if (!file.open(QIODevice::ReadOnly))
            return aCalls;
        for (const QByteArray& abyLine : file.readAll().split('\n')) {
            if (abyLine.isEmpty())
                continue;
            QStringList astr;
            for (const QJsonValue& v : QJsonDocument::fromJson(abyLine).array())
                astr << v.toString();
            aCalls << astr;
        }
        return aCalls;
    }
    void SetState(const QByteArray& abyState)
    {
        QFile file(m_dir.path() + "/state");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(abyState);
    }
    QString UnitText(const QString& strUnit) const
    {
        QFile file(UnitDir() + "/" + strUnit);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir m_dir;
    QByteArray m_abyOldCtl, m_abyOldDir;
    CSystemdServiceManager m_manager;
    QStringList m_astrBoxes;
};

TEST_F(SystemdServiceManagerTest, InstallStartStopRemoveRunTheManagerWithArgumentLists)
{
    SAdminVerbHost host;
    host.pServices = &m_manager;
    host.fnMessageBox = [this](const QString& c, const QString& t) { m_astrBoxes << c + "|" + t; };
    RunAdminVerb({"service", "\"ZLV RemoteSvr\"", "install", "\"Implements remote access; $(rm -rf /)\"",
                  "\"/opt/zelvane/bin/ZLVRemoteSvr\"", "\"ZLV Remote Server\""},
                 host);
    EXPECT_TRUE(m_astrBoxes.isEmpty()) << m_astrBoxes.join('\n').toStdString();
    const QString strUnit = UnitText("ZLV-RemoteSvr.service");
    for (const char* pszLine :
         {"Description=ZLV Remote Server\n", "X-Description=Implements remote access; $(rm -rf /)\n",
          "StartLimitIntervalSec=0\n", "ExecStart=\"/opt/zelvane/bin/ZLVRemoteSvr\"\n", "Restart=on-failure\n",
          "RestartSec=1\n", "WantedBy=multi-user.target\n"})
        EXPECT_TRUE(strUnit.contains(pszLine)) << pszLine << "\n" << strUnit.toStdString();
    EXPECT_FALSE(strUnit.contains("Restart=no"));

    SetState("active");
    RunAdminVerb({"service", "\"ZLV RemoteSvr\"", "start"}, host);
    RunAdminVerb({"service", "\"ZLV RemoteSvr\"", "stop"}, host);
    RunAdminVerb({"service", "\"ZLV RemoteSvr\"", "remove"}, host);
    EXPECT_TRUE(m_astrBoxes.isEmpty()) << m_astrBoxes.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(UnitDir() + "/ZLV-RemoteSvr.service"));

    const QList<QStringList> aExpected = {
        {"daemon-reload"},
        {"enable", "ZLV-RemoteSvr.service"},
        {"daemon-reload"},
        {"daemon-reload"},
        {"daemon-reload"},
        {"start", "--no-block", "ZLV-RemoteSvr.service"},
        {"is-active", "ZLV-RemoteSvr.service"},
        {"stop", "--no-block", "ZLV-RemoteSvr.service"},
        {"is-active", "ZLV-RemoteSvr.service"},
        {"stop", "--no-block", "ZLV-RemoteSvr.service"},
        {"disable", "ZLV-RemoteSvr.service"},
        {"daemon-reload"},
    };
    EXPECT_EQ(CallLists(), aExpected);
}

TEST_F(SystemdServiceManagerTest, RefusalsCarryTheSystemsTexts)
{
    SAdminVerbHost host;
    host.pServices = &m_manager;
    host.fnMessageBox = [this](const QString& c, const QString& t) { m_astrBoxes << c + "|" + t; };

    RunAdminVerb({"service", "Missing", "start"}, host);
    EXPECT_EQ(m_astrBoxes, QStringList{"Error|Service Open\nThe specified service does not exist as an installed service."});

    // A service that is not running: the stop is shown as failed, the unit still goes.
    m_astrBoxes.clear();
    RunAdminVerb({"service", "Svc", "install", "D", "/opt/svc", ""}, host);
    RunAdminVerb({"service", "Svc", "install", "D", "/opt/svc", ""}, host);
    EXPECT_EQ(m_astrBoxes, QStringList{"Error|Service Create\nThe specified service already exists."});
    EXPECT_TRUE(UnitText("Svc.service").contains("Description=Svc\n"));
    m_astrBoxes.clear();
    RunAdminVerb({"service", "Svc", "remove"}, host);
    EXPECT_EQ(m_astrBoxes, QStringList{"Error|Service Stop\nThe service has not been started."});
    EXPECT_FALSE(QFileInfo::exists(UnitDir() + "/Svc.service"));

    // Without the right to change units the manager cannot be opened (not as root).
    if (::geteuid() != 0) {
        m_astrBoxes.clear();
        QFile::setPermissions(UnitDir(), QFile::ReadOwner | QFile::ExeOwner);
        RunAdminVerb({"service", "Svc", "start"}, host);
        QFile::setPermissions(UnitDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(m_astrBoxes, QStringList{"Error|Service Manager\nAccess is denied."});
    }
}

}  // namespace
