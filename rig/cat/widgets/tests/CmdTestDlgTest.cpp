// "CAT Command Tester" as the user drives it against the radio simulator on a pty: an Icom
// frequency read, a Yaesu read and a Kenwood "FA;" each land in the list with the radio's
// answer; a port another connection holds is refused with the tester's advice; the risk
// warning, field errors, saving the list and closing with rows.

#include "rig/cat/widgets/CmdTest.h"

#include "rig/cat/Connection.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/controls/RigOptionStore.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const QString kWarningSetting = RigOptions::SettingsValueName("m_bCommandTesterWarning");

template <typename T>
T* Item(const CCmdTest& dlg, int nId)
{
    return qobject_cast<T*>(dlg.GetDlgItem(nId));
}

void Pick(QComboBox* pBox, const QString& strText)
{
    const int n = pBox->findText(strText);
    ASSERT_GE(n, 0) << qPrintable(strText);
    pBox->setCurrentIndex(n);
    emit pBox->activated(n);
}

void Type(QLineEdit* pEdit, const QString& strText)
{
    pEdit->selectAll();
    pEdit->del();
    QTest::keyClicks(pEdit, strText);
}

// Picks the protocol, types the port and presses "&Connect"; the risk warning (when it
// comes) is answered with that button.
void ConnectTo(CCmdTest& dlg, const QString& strProtocol, const QString& strPort,
               QMessageBox::StandardButton eWarningAnswer = QMessageBox::Yes)
{
    Pick(Item<QComboBox>(dlg, 1190), strProtocol);
    Item<QComboBox>(dlg, 1002)->setEditText(strPort);
    if (RigOptions::ReadInt(kWarningSetting, 1) != 0)
        zlvtest::OnNextModal<QMessageBox>([eWarningAnswer](QMessageBox* p) { p->button(eWarningAnswer)->click(); });
    Item<QPushButton>(dlg, 1108)->click();
}

// This thread without the administrator capability, so a port held exclusively by another
// opener is refused here as it is to every ordinary user (a superuser may open it anyway).
class CWithoutAdminCapability {
public:
    CWithoutAdminCapability()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        m_bSaved = syscall(SYS_capget, &m_header, m_saved) == 0;
        if (!m_bSaved)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[CAP_SYS_ADMIN / 32].effective &= ~(1u << (CAP_SYS_ADMIN % 32));
        syscall(SYS_capset, &m_header, reduced);
    }
    ~CWithoutAdminCapability()
    {
        if (m_bSaved)
            syscall(SYS_capset, &m_header, m_saved);
    }
    CWithoutAdminCapability(const CWithoutAdminCapability&) = delete;
    CWithoutAdminCapability& operator=(const CWithoutAdminCapability&) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_bSaved = false;
};

}  // namespace

TEST(CmdTestDlg, EachFormatListsTheRadiosAnswer)
{
    struct Case {
        const char* pszSimModel;
        const char* pszProtocol;
        std::function<void(CCmdTest&)> fnFill;
        std::function<QString(CRadioSimProcess&)> fnReceived;
    };
    const Case aCases[] = {
        {"IC-7300", "ICOM CI-V",
         [](CCmdTest& dlg) {
             Type(Item<QLineEdit>(dlg, 1155), "e0");
             Type(Item<QLineEdit>(dlg, 1156), "94");
             Type(Item<QLineEdit>(dlg, 1157), "3");
         },
         [](CRadioSimProcess&) { return QString("[OK] FE FE E0 94 03 00 00 25 14 00 FD"); }},
        {"FT-817", "Yaesu",
         [](CCmdTest& dlg) {
             for (int nId = 1150; nId <= 1153; ++nId)
                 Type(Item<QLineEdit>(dlg, nId), "");
             Type(Item<QLineEdit>(dlg, 1154), "03");
         },
         [](CRadioSimProcess& sim) {
             const QString strTens = QString::number(sim.Status("freqA").toUInt() / 10).rightJustified(8, u'0');
             return "[OK] " + strTens.mid(0, 2) + " " + strTens.mid(2, 2) + " " + strTens.mid(4, 2) + " " +
                    strTens.mid(6, 2) + " " + sim.Status("modeA");
         }},
        {"TS-2000", "Kenwood",
         [](CCmdTest& dlg) {
             Type(Item<QLineEdit>(dlg, 1215), "FA;");
             Pick(Item<QComboBox>(dlg, 1170), "none");
         },
         [](CRadioSimProcess& sim) { return "[OK] FA" + sim.Status("freqA").rightJustified(11, u'0') + ";"; }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszProtocol);
        CRadioSimProcess sim;
        QString strError;
        ASSERT_TRUE(sim.Start(c.pszSimModel, {}, strError)) << qPrintable(strError);
        CCmdTest dlg;
        dlg.show();
        ConnectTo(dlg, c.pszProtocol, sim.PortPath());
        ASSERT_TRUE(dlg.IsConnected());
        EXPECT_FALSE(Item<QPushButton>(dlg, 1108)->isEnabled());
        EXPECT_TRUE(Item<QPushButton>(dlg, 1110)->isEnabled());
        if (QString(c.pszProtocol) == "Kenwood") {
            EXPECT_EQ(Item<QComboBox>(dlg, 1171)->currentText(), ";");  // Kenwood replies end with ";"
        }
        c.fnFill(dlg);
        Type(Item<QLineEdit>(dlg, 1187), "Read");
        Item<QPushButton>(dlg, 1109)->click();
        const QList<cmdtest::SRow> lstRows = dlg.Rows();
        ASSERT_EQ(lstRows.size(), 2);
        EXPECT_EQ(lstRows[0].strTitle, "Connected");
        EXPECT_EQ(lstRows[1].strTitle, "Read");
        EXPECT_TRUE(lstRows[1].strSent.startsWith("[OK]")) << qPrintable(lstRows[1].strSent);
        EXPECT_EQ(lstRows[1].strReceived, c.fnReceived(sim));

        // Disconnect frees the port for the next opener.
        Item<QPushButton>(dlg, 1110)->click();
        EXPECT_FALSE(dlg.IsConnected());
        EXPECT_FALSE(Item<QPushButton>(dlg, 1109)->isVisible());
        dlg.List()->clear();
        dlg.close();
    }
}

TEST(CmdTestDlg, APortInUseIsRefusedWithTheAdvice)
{
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    CConnection holder;
    holder.m_nFamily = 3;
    ASSERT_TRUE(holder.OpenSerialPort("TS-2000", sim.PortPath(), "9600", false, false, false, strError));

    CWithoutAdminCapability ordinaryUser;
    CCmdTest dlg;
    dlg.show();
    QString strCaption;
    QString strText;
    zlvtest::OnNextModal<QMessageBox>([&](QMessageBox* p) {
        strCaption = p->windowTitle();
        strText = p->text();
        // Any box ends here: the risk warning (a port that opened after all) is refused.
        (p->button(QMessageBox::Ok) ? p->button(QMessageBox::Ok) : p->button(QMessageBox::No))->click();
    });
    Pick(Item<QComboBox>(dlg, 1190), "Kenwood");
    Item<QComboBox>(dlg, 1002)->setEditText(sim.PortPath());
    Item<QPushButton>(dlg, 1108)->click();
    EXPECT_EQ(strCaption, "Connect");
    EXPECT_TRUE(strText.endsWith("\n\nCheck that the COM port is not in use.")) << qPrintable(strText);
    EXPECT_GT(strText.size(), QString("\n\nCheck that the COM port is not in use.").size());
    EXPECT_FALSE(dlg.IsConnected());
    EXPECT_TRUE(Item<QPushButton>(dlg, 1108)->isEnabled());
    EXPECT_EQ(dlg.List()->topLevelItemCount(), 0);
}

TEST(CmdTestDlg, TheRiskWarningCanRefuseOrBeSwitchedOff)
{
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    {
        CCmdTest dlg;
        dlg.show();
        ConnectTo(dlg, "Kenwood", sim.PortPath(), QMessageBox::No);
        EXPECT_FALSE(dlg.IsConnected());
        EXPECT_EQ(dlg.List()->topLevelItemCount(), 0);
        // The port was given back.
        CConnection other;
        other.m_nFamily = 3;
        EXPECT_TRUE(other.OpenSerialPort("TS-2000", sim.PortPath(), "9600", false, false, false, strError));
    }
    {
        CCmdTest dlg;
        dlg.show();
        QString strContent;
        zlvtest::OnNextModal<QMessageBox>([&strContent](QMessageBox* p) {
            strContent = p->informativeText();
            for (QAbstractButton* pButton : p->buttons())
                if (pButton->text() == "&Do not show again")
                    pButton->click();
        });
        Pick(Item<QComboBox>(dlg, 1190), "Kenwood");
        Item<QComboBox>(dlg, 1002)->setEditText(sim.PortPath());
        Item<QPushButton>(dlg, 1108)->click();
        EXPECT_TRUE(strContent.startsWith("Sending invalid commands")) << qPrintable(strContent);
        EXPECT_TRUE(dlg.IsConnected());
        EXPECT_EQ(RigOptions::ReadInt(kWarningSetting, 1), 0);
        dlg.List()->clear();
    }
    // Switched off: the next tester connects without asking.
    CCmdTest dlg;
    dlg.show();
    ConnectTo(dlg, "Kenwood", sim.PortPath());
    EXPECT_TRUE(dlg.IsConnected());
    dlg.List()->clear();
}

TEST(CmdTestDlg, AFieldErrorStopsTheSendBeforeAnythingIsWritten)
{
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("IC-7300", {}, strError)) << qPrintable(strError);
    RigOptions::WriteInt(kWarningSetting, 0);
    CCmdTest dlg;
    dlg.show();
    ConnectTo(dlg, "ICOM CI-V", sim.PortPath());
    ASSERT_TRUE(dlg.IsConnected());
    Type(Item<QLineEdit>(dlg, 1155), "e");
    Type(Item<QLineEdit>(dlg, 1156), "94");
    Type(Item<QLineEdit>(dlg, 1157), "");
    QString strCaption;
    QString strText;
    zlvtest::OnNextModal<QMessageBox>([&](QMessageBox* p) {
        strCaption = p->windowTitle();
        strText = p->text();
        p->button(QMessageBox::Ok)->click();
    });
    Item<QPushButton>(dlg, 1109)->click();
    EXPECT_EQ(strCaption, "Error");
    EXPECT_EQ(strText, "Cmd cannot be empty");
    EXPECT_EQ(Item<QLineEdit>(dlg, 1155)->text(), "0E");  // padded before the checks
    EXPECT_EQ(dlg.List()->topLevelItemCount(), 1);         // only "Connected"
    QTest::qWait(200);
    EXPECT_TRUE(sim.Received().isEmpty());
    dlg.List()->clear();
}

TEST(CmdTestDlg, ClosingWithRowsOffersToSaveTheList)
{
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    RigOptions::WriteInt(kWarningSetting, 0);
    QTemporaryDir dir(zlvtest::TestRoot() + "/cmdtest-XXXXXX");
    const QString strPath = dir.filePath("Commands.txt");

    CCmdTest dlg;
    dlg.show();
    ConnectTo(dlg, "Kenwood", sim.PortPath());
    ASSERT_TRUE(dlg.IsConnected());

    // Cancel keeps the dialog open; the keyboard's cancel asks as "Close" does.
    for (const char* pszHow : {"Close", "Escape"}) {
        SCOPED_TRACE(pszHow);
        QString strQuestion;
        zlvtest::OnNextModal<QMessageBox>([&strQuestion](QMessageBox* p) {
            strQuestion = p->windowTitle() + "|" + p->text();
            p->button(QMessageBox::Cancel)->click();
        });
        if (QString(pszHow) == "Close")
            Item<QPushButton>(dlg, 1)->click();
        else
            QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_EQ(strQuestion, "Close|Save list contents?");
        EXPECT_TRUE(dlg.isVisible());
    }

    // Yes saves first, then closes.
    zlvtest::OnNextModal<QMessageBox>([strPath](QMessageBox* p) {
        zlvtest::OnNextModal<QFileDialog>([strPath](QFileDialog* pFiles) {
            EXPECT_EQ(pFiles->windowTitle(), "Save Output");
            pFiles->setDirectory(QFileInfo(strPath).absolutePath());
            auto* pEdit = pFiles->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(pEdit, nullptr);
            pEdit->setText(QFileInfo(strPath).fileName());
            QTest::keyClick(pEdit, Qt::Key_Return);
        });
        p->button(QMessageBox::Yes)->click();
    });
    Item<QPushButton>(dlg, 1)->click();
    EXPECT_FALSE(dlg.isVisible());
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // "Connected" is the longest title: the first column is 9 characters wide.
    EXPECT_EQ(file.readAll(), QByteArray("Title      Sent  Received\r\n"
                                         "-------------------------\r\n"
                                         "Connected                "));

    // An empty list closes at once.
    CCmdTest empty;
    empty.show();
    Item<QPushButton>(empty, 1)->click();
    EXPECT_FALSE(empty.isVisible());
}
