#pragma once

// The logbook window of one database: a frame (MDI child) holding the list view, which
// shows the rows of its single-writer core (logbook/views) through a virtual table
// model; a header click sorts on that column.

#include "logbook/views/LogbookLayouts.h"
#include "logbook/views/LogbookViewCore.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMdiSubWindow>
#include <QTableView>

class CLogbookListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CLogbookListModel(CLogbookViewCore& core, QObject* pParent = nullptr);

    void SetLayout(const CLogbookLayout& layout);
    int ColumnId(int nColumn) const { return m_anIds.value(nColumn, -1); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole) const override;
    QVariant headerData(int nSection, Qt::Orientation eOrientation, int nRole) const override;
    void sort(int nColumn, Qt::SortOrder eOrder) override;

private:
    CLogbookViewCore& m_core;
    QList<int> m_anIds;
    QStringList m_astrTitles;
    QList<int> m_anAlignments;
};

class CZLVLogbookView : public QTableView {
    Q_OBJECT
public:
    explicit CZLVLogbookView(QWidget* pParent = nullptr);
    ~CZLVLogbookView() override;

    CLogbookViewCore& Core() { return m_core; }
    CLogbookListModel& Model() { return *m_pModel; }
    // Opens the database and lists it through the query "All" and the layout "Default".
    bool OpenDatabase(const CLogbookDatabase& database, const CLogbookLayout& layout, QString& strError);
    QString GetDatabaseName() const { return m_core.GetDatabaseName(); }

private:
    CLogbookViewCore m_core;
    CLogbookListModel* m_pModel = nullptr;
};

class CZLVLogbookFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CZLVLogbookFrame(QWidget* pParent = nullptr);
    CZLVLogbookView* GetView() const { return m_pView; }

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    CZLVLogbookView* m_pView = nullptr;
};
