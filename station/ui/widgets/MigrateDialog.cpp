#include "station/ui/widgets/MigrateDialog.h"

#include "platform/DebugOutput.h"
#include "platform/LastError.h"
#include "station/migrate/UserServices.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CMigrateDialog::CMigrateDialog(int nInitial, QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Migration"));
    auto* pLayout = new QVBoxLayout(this);
    m_pTitle = new QLabel(this);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSize(14);
    m_pTitle->setFont(font);
    m_pAdvice = new QLabel(this);
    m_pAdvice->setWordWrap(true);
    pLayout->addWidget(m_pTitle);
    pLayout->addWidget(m_pAdvice);
    auto* pGrid = new QGridLayout;
    pLayout->addLayout(pGrid);
    const char* const aButtons[] = {"Copy 6.0 Files", "Copy 5.x Files", "Copy 6.0 Registry", "Copy 5.x Registry",
                                    "Re-register Databases"};
    for (int i = 0; i < 5; ++i) {
        m_apTexts[i] = new QLabel(this);
        m_apTexts[i]->setWordWrap(true);
        m_apButtons[i] = new QPushButton(QString::fromLatin1(aButtons[i]), this);
        pGrid->addWidget(m_apTexts[i], i, 0);
        pGrid->addWidget(m_apButtons[i], i, 1);
    }
    m_pPath = new QLabel(this);
    m_pProgress = new QProgressBar(this);
    m_pPath->hide();
    m_pProgress->hide();
    pLayout->addWidget(m_pPath);
    pLayout->addWidget(m_pProgress);
    auto* pBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pLayout->addWidget(pBox);
    connect(pBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    CMigrationUi ui;
    ui.fnRefresh = [this] {
        m_pTitle->setText(m_migration.Title());
        m_pAdvice->setText(m_migration.Advice());
        QApplication::processEvents();
    };
    ui.fnAsk = [this](const QString& strCaption, const QString& strText) {
        if (fnAsk)
            return fnAsk(strCaption, strText);
        const auto n = QMessageBox::question(this, strCaption, strText,
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
        return n == QMessageBox::Yes ? AskAnswer::Yes : n == QMessageBox::No ? AskAnswer::No : AskAnswer::Cancel;
    };
    ui.fnProgress = [this](const QString& strPath, uint32_t nTotal, uint32_t nRange) {
        m_pPath->show();
        m_pProgress->show();
        m_pProgress->setRange(0, static_cast<int>(std::min<uint32_t>(nRange, INT32_MAX)));
        m_pProgress->setValue(static_cast<int>(std::min<uint32_t>(nTotal, INT32_MAX)));
        m_pPath->setText(strPath);
        QApplication::processEvents();
    };
    m_migration = CMigration(ui);
    connect(m_apButtons[0], &QPushButton::clicked, this, [this] { m_migration.MigrateFolder60(); ShowState(); });
    connect(m_apButtons[1], &QPushButton::clicked, this, [this] { m_migration.MigrateFolder5x(); ShowState(); });
    connect(m_apButtons[2], &QPushButton::clicked, this, [this] { m_migration.MigrateRegistry60(); ShowState(); });
    connect(m_apButtons[3], &QPushButton::clicked, this, [this] { m_migration.MigrateRegistry5x(); ShowState(); });
    connect(m_apButtons[4], &QPushButton::clicked, this, [this] { m_migration.ReRegister(); ShowState(); });

    m_migration.Open(nInitial);
    ShowState();
    if (m_migration.State().bAutomatic)
        QTimer::singleShot(0, this, &CMigrateDialog::RunAutomatic);
}

void CMigrateDialog::ShowState()
{
    const MigrationSection aSections[] = {m_migration.Files60(), m_migration.Files5x(), m_migration.Registry60(),
                                          m_migration.Registry5x(), m_migration.Databases()};
    for (int i = 0; i < 5; ++i) {
        m_apTexts[i]->setText(aSections[i].strText);
        m_apTexts[i]->setEnabled(aSections[i].bEnabled);
        m_apButtons[i]->setEnabled(aSections[i].bEnabled);
    }
    m_pTitle->setText(m_migration.Title());
    m_pAdvice->setText(m_migration.Advice());
}

void CMigrateDialog::RunAutomatic()
{
    for (QPushButton* p : m_apButtons)
        p->setEnabled(false);  // no second step while one runs
    m_migration.RunAutomatic();
    m_pProgress->hide();
    m_pPath->hide();
    accept();
}

int ShowMigrateDialog(QWidget* pOwner, int nInitial)
{
    CMigrateDialog dialog(nInitial, pOwner);
    const int nResult = dialog.exec();
    if (nResult != QDialog::Accepted) {
        const uint32_t nError = platform::GetLastErrorCode();
        platform::OutputDebugText(
            QStringLiteral("Migrate Dialog: Error %1 - %2\n").arg(nError).arg(WinHttpErrorText(nError)));
        return 0;
    }
    return 1;
}

int CheckMigrationNeeded(QWidget* pOwner)
{
    if (IsMigrationNeeded())
        ShowMigrateDialog(pOwner, 1);
    return 0;
}
