#pragma once

// A recording stand-in for the service manager: a small script put where the servers look
// for it ($ZLV_SYSTEMCTL). It appends each call's arguments as one line to a file and
// answers "is-active" with the state written in another file ("inactive" by default).

#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace remotetest {

class CServiceManagerFake {
public:
    CServiceManagerFake()
    {
        m_strDir = zlvtest::TestRoot() + "/servicefake";
        QDir().mkpath(m_strDir + "/units");
        QFile::remove(Calls());
        const QString strScript = m_strDir + "/systemctl";
        QFile file(strScript);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QString("#!/bin/sh\n"
                           "echo \"$*\" >> '%1'\n"
                           "if [ \"$1\" = is-active ]; then cat '%2' 2>/dev/null || echo inactive; fi\n"
                           "exit 0\n")
                       .arg(Calls(), m_strDir + "/state")
                       .toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("ZLV_SYSTEMCTL", strScript.toLocal8Bit());
        qputenv("ZLV_SYSTEMD_UNIT_DIR", UnitDir().toLocal8Bit());
    }
    QString UnitDir() const { return m_strDir + "/units"; }
    QString Calls() const { return m_strDir + "/calls"; }
    QStringList CallLines() const
    {
        QFile file(Calls());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QString m_strDir;
};

}  // namespace remotetest
