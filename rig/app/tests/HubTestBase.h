#pragma once

// The program started in process for a test: its text-command server on a free loopback
// port, the splash answered; closed again after the test. Fixtures derive from it and
// start the program in their SetUp (or later, with what the options hold then).

#include "rig/app/MainFrame.h"
#include "rig/app/ZelvaneApp.h"
#include "rig/app/tests/ConnectDialogAnswers.h"
#include "rig/shell/IpServerSettings.h"
#include "testsupport/FreePort.h"

#include <QAction>
#include <gtest/gtest.h>
#include <memory>

class CHubTestBase : public testing::Test {
protected:
    void TearDown() override { StopHub(); }

    void StartHub()
    {
        CIpServerSettings settings;
        settings.Load();
        settings.m_wListenerPort = zlvtest::FreeLoopbackPort();
        ASSERT_TRUE(settings.Save());
        m_nPort = settings.m_wListenerPort;
        m_pApp = std::make_unique<CZelvaneApp>(QStringList{"Zelvane"});
        ASSERT_TRUE(m_pApp->InitInstance());
        DismissSplash(*m_pApp);
        m_pFrame = m_pApp->MainFrame();
    }
    void StopHub()
    {
        if (m_pFrame)
            m_pFrame->close();
        m_pFrame = nullptr;
        m_pApp.reset();
    }
    // The frame's action of a command number.
    QAction* Command(int nCommand) const
    {
        return m_pFrame->findChild<QAction*>(QStringLiteral("cmd%1").arg(nCommand));
    }

    std::unique_ptr<CZelvaneApp> m_pApp;
    CMainFrame* m_pFrame = nullptr;
    uint16_t m_nPort = 0;
};
