#include "logbook/shell/tests/ShellTestSupport.h"

#include "logbook/shell/MyXTPTaskDialog.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QUuid>

namespace shelltest {

namespace {

QString NewFolder(const QString& strName)
{
    const QString strFolder = zlvtest::TestRoot() + u'/' + strName + u'-' +
                              QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(strFolder);
    return strFolder;
}

}  // namespace

CFakeOpener::CFakeOpener(int nExitCode) : m_strFolder(NewFolder(QStringLiteral("opener"))), m_abyOldPath(qgetenv("PATH"))
{
    const QString strScript = m_strFolder + QStringLiteral("/xdg-open");
    QFile file(strScript);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1/opened.txt'\nexit %2\n")
                       .arg(m_strFolder)
                       .arg(nExitCode)
                       .toUtf8());
        file.close();
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", m_strFolder.toUtf8() + ':' + m_abyOldPath);
}

CFakeOpener::~CFakeOpener()
{
    qputenv("PATH", m_abyOldPath);
}

QStringList CFakeOpener::Opened() const
{
    QFile file(m_strFolder + QStringLiteral("/opened.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

CNoOpener::CNoOpener() : m_strFolder(NewFolder(QStringLiteral("empty-path"))), m_abyOldPath(qgetenv("PATH"))
{
    qputenv("PATH", m_strFolder.toUtf8());
}

CNoOpener::~CNoOpener()
{
    qputenv("PATH", m_abyOldPath);
}

void AnswerNextBox(BoxSeen& seen, int nButtonId)
{
    zlvtest::OnNextModal<CMyXTPTaskDialog>([&seen, nButtonId](CMyXTPTaskDialog* pBox) {
        seen.bShown = true;
        seen.strTitle = pBox->windowTitle();
        seen.strInstruction = pBox->GetMainInstruction();
        seen.strContent = pBox->GetContent();
        if (QPushButton* pButton = pBox->GetButton(nButtonId))
            pButton->click();
        else
            pBox->done(nButtonId);
    });
}

}  // namespace shelltest
