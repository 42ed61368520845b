#pragma once

// Answers the program's start-up splash and its "Connect" dialog as a user does, for the
// program's tests.

#include "rig/app/ZelvaneApp.h"
#include "rig/cat/widgets/ConnectDlg.h"
#include "rig/connect/widgets/ConnectNew.h"
#include "rig/controls/widgets/MagicControls.h"
#include "testsupport/ModalWindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// Takes the start-up splash away with a key press, as a user does before typing anywhere
// (the splash takes the first key or button press for itself).
inline void DismissSplash(CZelvaneApp& app)
{
    if (QWidget* pSplash = app.Splash())
        QTest::keyClick(pSplash, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&app] { return app.Splash() == nullptr || !app.Splash()->isVisible(); }, 2000));
}

// Chooses the entry of that text in a list box, as a click on it does.
inline void Pick(QComboBox* pBox, const QString& strText)
{
    const int n = pBox->findText(strText);
    ASSERT_GE(n, 0) << qPrintable(strText);
    pBox->setCurrentIndex(n);
    emit pBox->activated(n);
}

// Fills the New page of the next "Connect" dialog (company, radio, the port picked or
// typed, 9600 where the radio has it) and presses "&Connect"; a failure box is answered
// and the dialog then cancelled (its text lands in *pstrError). A demonstration radio
// takes no port.
inline void AnswerConnectDialog(const QString& strCompany, const QString& strModel, const QString& strPort,
                         QString* pstrError = nullptr)
{
    zlvtest::OnNextModal<CConnectDlg>([strCompany, strModel, strPort, pstrError](CConnectDlg* pDlg) {
        pDlg->Tabs()->setCurrentIndex(CConnectDlg::TabNew);
        CConnectNew* pPage = pDlg->NewPage();
        Pick(pPage->m_pCompany, strCompany);
        Pick(pPage->m_pRadio, strModel);
        if (pPage->m_pPort->isEnabled()) {
            if (pPage->m_pPort->findText(strPort) >= 0) {
                Pick(pPage->m_pPort, strPort);
            } else {
                pPage->m_pPort->lineEdit()->selectAll();
                QTest::keyClicks(pPage->m_pPort->lineEdit(), strPort);
            }
            Pick(pPage->m_pSpeed, "9600");
        }
        if (pstrError) {
            zlvtest::OnNextModal<QMessageBox>([pstrError, pDlg](QMessageBox* pBox) {
                *pstrError = pBox->text();
                pBox->accept();
                QTimer::singleShot(0, pDlg, &QDialog::reject);
            });
        }
        pDlg->ConnectButton()->click();
    });
}
