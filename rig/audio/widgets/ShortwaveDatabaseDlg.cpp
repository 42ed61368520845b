#include "rig/audio/widgets/ShortwaveDatabaseDlg.h"

#include <QTreeWidget>
#include <QVBoxLayout>

const QStringList& CShortwaveDatabaseDlg::Columns()
{
    static const QStringList astrColumns{"Frequency", "Station", "Language", "Target", "Start", "End", "Days"};
    return astrColumns;
}

CShortwaveDatabaseDlg::CShortwaveDatabaseDlg(QWidget* pParent) : QWidget(pParent)
{
    setObjectName("PaneWindow152");
    setWindowTitle("Shortwave Database");
    setMinimumSize(160, 90);
    m_pStations = new QTreeWidget(this);
    m_pStations->setObjectName("BroadcastStations");
    m_pStations->setRootIsDecorated(false);
    m_pStations->setSortingEnabled(true);
    m_pStations->setHeaderLabels(Columns());
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pStations);
}
