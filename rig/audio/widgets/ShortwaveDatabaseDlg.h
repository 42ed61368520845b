#pragma once

// The shortwave database pane: the list of broadcast stations with its columns (empty
// until a station database is loaded).

#include <QWidget>

class QTreeWidget;

class CShortwaveDatabaseDlg : public QWidget {
    Q_OBJECT
public:
    explicit CShortwaveDatabaseDlg(QWidget* pParent = nullptr);
    QTreeWidget* Stations() const { return m_pStations; }
    static const QStringList& Columns();

private:
    QTreeWidget* m_pStations = nullptr;
};
