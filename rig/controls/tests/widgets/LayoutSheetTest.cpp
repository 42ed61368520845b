// The Customize Layout sheet with two appearance pages: schemes saved, loaded and applied
// through the pages' registered messages, a damaged scheme refused with the current
// scheme kept, names that would leave the data folder refused, and Cancel undoing an
// applied change.
#include "MessageSink.h"
#include "rig/controls/ColourSchemes.h"
#include "rig/controls/ControlMessages.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/SettingsText.h"
#include "rig/controls/widgets/LayoutSheet.h"

#include "testsupport/ModalWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using zlvtest::OnNextModal;

void TypeSchemeName(const QString& strName, QString* pstrCaption = nullptr)
{
    OnNextModal<QInputDialog>([strName, pstrCaption](QInputDialog* p) {
        if (pstrCaption)
            *pstrCaption = p->windowTitle();
        p->setTextValue(strName);
        QMetaObject::invokeMethod(p, "accept");
    });
}

void AnswerBox(QString* pstrText)
{
    OnNextModal<QMessageBox>([pstrText](QMessageBox* p) {
        *pstrText = p->windowTitle() + QLatin1Char('|') + p->text();
        p->button(QMessageBox::Ok)->click();
    });
}

// A page showing one colour as a decimal number (the Faceplate page's band colour).
class CColourPage : public CLayoutPage {
public:
    explicit CColourPage(Kind eKind) : CLayoutPage(eKind) { m_pEdit = new QLineEdit(this); }
    void SaveInto(CControlSettings& s) override { s.m_colBandInfo = m_pEdit->text().toUInt(); }
    void LoadFrom(const CControlSettings& s) override { m_pEdit->setText(QString::number(s.m_colBandInfo)); }
    void ApplyCustomLayout(int n) override { m_anLayoutCalls << n; }
    QString SelectedScheme() const override { return m_strSelected; }
    void RefreshSchemes() override { ++m_nRefreshes; }
    QLineEdit* m_pEdit;
    QString m_strSelected;
    int m_nRefreshes = 0;
    QList<int> m_anLayoutCalls;
};

class LayoutSheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetRigDataFolder(m_dir.path());
        ControlSettings() = CControlSettings();
        QStringList astr;
        ExchangeSettings(ControlSettings(), SettingsExchange::SaveRegistry, astr);
        m_pSheet = std::make_unique<CLayoutSheet>(nullptr, -1, QStringLiteral("IC-7300"));
        m_pSchemes = new CColourPage(CLayoutPage::Schemes);
        m_pLayout = new CColourPage(CLayoutPage::Layout);
        m_pSheet->AddPage(m_pSchemes);
        m_pSheet->AddPage(m_pLayout);
        m_pSheet->SetTargets(&m_mainFrame, &m_radioView);
        m_pSheet->show();
    }
    void TearDown() override { SetRigDataFolder(QString()); }
    void Send(unsigned int nMsg, intptr_t lParam = 0, const QString& strPath = QString())
    {
        SendRegisteredMessage(m_pSheet.get(), nMsg, 0, lParam, strPath.isEmpty() ? QVariant() : QVariant(strPath));
    }
    QTemporaryDir m_dir;
    CMessageSink m_mainFrame;
    CMessageSink m_radioView;
    std::unique_ptr<CLayoutSheet> m_pSheet;
    CColourPage* m_pSchemes = nullptr;
    CColourPage* m_pLayout = nullptr;
};

TEST_F(LayoutSheetTest, OpensOnTheSchemesPageWithTheCurrentSettings)
{
    EXPECT_EQ(m_pSheet->windowTitle(), QStringLiteral("Customize Layout"));
    EXPECT_EQ(m_pSheet->m_pTabs->currentIndex(), 0);
    EXPECT_EQ(m_pSheet->m_pTabs->tabText(1), QStringLiteral("Layout"));
    EXPECT_EQ(m_pSchemes->m_pEdit->text(), QString::number(CControlSettings().m_colBandInfo));
    EXPECT_EQ(m_pSheet->LayoutFileName(), m_dir.path() + QStringLiteral("/ZLV Customize Layout - IC-7300.txt"));
}

TEST_F(LayoutSheetTest, SchemeIsSavedLoadedAndApplied)
{
    m_pSchemes->m_pEdit->setText(QStringLiteral("255"));
    m_pLayout->m_pEdit->setText(QStringLiteral("255"));
    QString strCaption;
    TypeSchemeName(QStringLiteral("Night"), &strCaption);
    Send(ControlMessages::SaveScheme());
    EXPECT_EQ(strCaption, QStringLiteral("Save Current Scheme"));
    ASSERT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("Night.opt"))));
    EXPECT_EQ(m_pSchemes->m_nRefreshes, 1);
    EXPECT_EQ(ControlSettings().m_colBandInfo, CControlSettings().m_colBandInfo) << "saving applies nothing";

    // Back to another value, then load the selected scheme: pages and program follow.
    m_pSchemes->m_pEdit->setText(QStringLiteral("7"));
    m_pLayout->m_pEdit->setText(QStringLiteral("7"));
    m_pSchemes->m_strSelected = QStringLiteral("Night");
    Send(ControlMessages::LoadFromFile(), 1);
    EXPECT_EQ(m_pSchemes->m_pEdit->text(), QStringLiteral("255"));
    EXPECT_EQ(ControlSettings().m_colBandInfo, 255u);
    EXPECT_FALSE(m_mainFrame.Of(ControlMessages::NewSettings()).empty());

    // OK stores the settings: the next start reads the scheme's colour.
    m_pSheet->accept();
    CControlSettings next;
    QStringList astr;
    ExchangeSettings(next, SettingsExchange::LoadRegistry, astr);
    EXPECT_EQ(next.m_colBandInfo, 255u);
    EXPECT_EQ(RigOptions::ReadInt(QStringLiteral("Layout Page"), -1), 0);
}

TEST_F(LayoutSheetTest, DamagedSchemeGivesItsErrorAndTheCurrentSchemeStays)
{
    const QString strPath = m_dir.filePath(QStringLiteral("Broken.opt"));
    QFile f(strPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("m_colBandInfo ................: 255\r\nm_colBandTitle ...............: blue\r\n");
    f.close();
    m_pSchemes->m_pEdit->setText(QStringLiteral("12345"));
    m_pLayout->m_pEdit->setText(QStringLiteral("12345"));
    const COLORREF nBefore = ControlSettings().m_colBandInfo;
    QString strBox;
    AnswerBox(&strBox);
    Send(ControlMessages::LoadFromFile(), 0, strPath);
    EXPECT_EQ(strBox, QStringLiteral("Load Scheme|Error reading %1: line 2 holds no valid value").arg(strPath));
    EXPECT_EQ(m_pSchemes->m_pEdit->text(), QStringLiteral("12345"));
    EXPECT_EQ(ControlSettings().m_colBandInfo, nBefore);
    EXPECT_TRUE(m_mainFrame.Of(ControlMessages::NewSettings()).empty());
}

TEST_F(LayoutSheetTest, NamesThatLeaveTheDataFolderAndTakenNamesAreRefused)
{
    QString strBox;
    TypeSchemeName(QStringLiteral("../Outside"));
    AnswerBox(&strBox);
    Send(ControlMessages::SaveScheme());
    EXPECT_TRUE(strBox.startsWith(QStringLiteral("Save Scheme|"))) << strBox.toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("../Outside.opt"))));

    QString strError;
    ASSERT_TRUE(SaveScheme(QStringLiteral("Day"), CControlSettings(), strError));
    ASSERT_TRUE(SaveScheme(QStringLiteral("Night"), CControlSettings(), strError));
    m_pSchemes->m_strSelected = QStringLiteral("Night");
    QString strCaption;
    TypeSchemeName(QStringLiteral("Day"), &strCaption);
    AnswerBox(&strBox);
    Send(ControlMessages::RenameScheme());
    EXPECT_EQ(strCaption, QStringLiteral("Rename Scheme: Night"));
    EXPECT_TRUE(strBox.startsWith(QStringLiteral("Rename Error|The scheme cannot be renamed to ") + SchemePath(QStringLiteral("Day"))));
    EXPECT_TRUE(QFile::exists(SchemePath(QStringLiteral("Night"))));
    EXPECT_EQ(m_pSchemes->m_nRefreshes, 2) << "the list is refreshed either way";
}

TEST_F(LayoutSheetTest, CancelUndoesAnAppliedChange)
{
    m_pSchemes->m_pEdit->setText(QStringLiteral("99"));
    m_pLayout->m_pEdit->setText(QStringLiteral("99"));
    m_pLayout->m_bChanged = true;
    m_pSheet->Apply(true);
    EXPECT_EQ(ControlSettings().m_colBandInfo, 99u);
    EXPECT_EQ(m_pLayout->m_anLayoutCalls, QList<int>{1});
    EXPECT_EQ(m_radioView.Of(ControlMessages::Restart()).size(), 1u);
    m_pSheet->reject();
    EXPECT_EQ(ControlSettings().m_colBandInfo, CControlSettings().m_colBandInfo);
    EXPECT_EQ(m_pLayout->m_anLayoutCalls, (QList<int>{1, 0}));
    EXPECT_EQ(m_radioView.Of(ControlMessages::Restart()).size(), 2u);
}

TEST_F(LayoutSheetTest, LoadDefaults)
{
    m_pSchemes->m_pEdit->setText(QStringLiteral("5"));
    m_pLayout->m_pEdit->setText(QStringLiteral("5"));
    Send(ControlMessages::LoadDefaults());
    EXPECT_EQ(m_pSchemes->m_pEdit->text(), QString::number(CControlSettings().m_colBandInfo));
    EXPECT_EQ(ControlSettings().m_colBandInfo, CControlSettings().m_colBandInfo);
}

}  // namespace
