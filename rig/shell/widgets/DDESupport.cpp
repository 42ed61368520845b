#include "rig/shell/widgets/DDESupport.h"

#include "rig/shell/DDEMonitorRows.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

CDDESupport::CDDESupport(platform::CDDEServer& server, QWidget* pParent) : CBaseDialog(kTemplateId, pParent), m_server(server)
{
    setWindowTitle(QStringLiteral("DDE Monitor"));
    setModal(false);
    m_pCaption = new QLabel(QStringLiteral("All currently supported DDE items (for software developers)"), this);
    m_pCaption->setGeometry(8, 8, 384, 20);
    SetControlId(m_pCaption, IdCaption);
    m_pServiceTopic = new QLabel(this);
    m_pServiceTopic->setGeometry(8, 30, 384, 18);
    m_pList = new QTreeWidget(this);
    m_pList->setGeometry(8, 52, 384, 300);
    m_pList->setRootIsDecorated(false);
    SetControlId(m_pList, IdList);
    auto* pViewer = new QPushButton(QStringLiteral("&Viewer"), this);
    pViewer->setGeometry(8, 360, 90, 26);
    SetControlId(pViewer, IdViewer);
    connect(pViewer, &QPushButton::clicked, this, [this] {
        const QString strPath = ExportRows();
        if (!strPath.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(strPath));
    });
    resize(400, 394);
    static const ControlAnchor aAnchors[] = {
        {IdCaption, 2, 0, 0, 0},
        {IdList, 2, 2, 0, 0},
        {IdViewer, 0, 0, 0, 2},
    };
    SetAnchors(aAnchors, 3);
    m_timer.setInterval(250);
    connect(&m_timer, &QTimer::timeout, this, &CDDESupport::Refresh);
}

void CDDESupport::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    QFont font = m_pList->font();
    font.setPointSize(10);
    m_pList->setFont(font);
    m_pList->setColumnCount(2);
    m_pList->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    m_pServiceTopic->setText(m_strService + QStringLiteral(" | ") + m_strTopic);
    m_timer.start();
    Refresh();
}

void CDDESupport::Refresh()
{
    m_pList->setUpdatesEnabled(false);
    m_pList->clear();
    for (const auto& [strItem, strValue] : ReadDdeMonitorRows(m_server, m_strTopic))
        new QTreeWidgetItem(m_pList, {strItem, strValue});
    m_pList->header()->resizeSections(QHeaderView::ResizeToContents);
    m_pList->setUpdatesEnabled(true);
}

QString CDDESupport::ExportRows()
{
    const QString strFolder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString strPath = QDir(strFolder).filePath(QStringLiteral("TBL_BANDS_001.txt"));
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return {};
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pItem = m_pList->topLevelItem(i);
        file.write((pItem->text(0) + QLatin1Char('\t') + pItem->text(1) + QStringLiteral("\r\n")).toUtf8());
    }
    return strPath;
}
