#pragma once

// The logbook window of one database: a frame (MDI child) holding the list view, which
// shows the rows of its single-writer core (logbook/views) through a virtual table
// model; a header click sorts on that column.

#include "logbook/views/LogbookLayouts.h"
#include "logbook/views/LogbookViewCore.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QWidget>

class CRegisteredMessageReceiver;
class CZLVLogbookApp;
class QAction;
class QLabel;
class QTableWidget;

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

// A window the view opened on one of its QSOs: the QSO's fields, the callsign and mode
// the view relays to it, and a Close button that asks the view to close it (request
// code 0 with the window's id).
class CQSORecordWindow : public QWidget {
    Q_OBJECT
public:
    CQSORecordWindow(QObject* pView, int nId, const QStringList& astrNames, const QStringList& astrValues);
    int GetId() const { return m_nId; }
    QTableWidget* Fields() const { return m_pFields; }
    QString GetCallText() const;
    QString GetModeText() const;

protected:
    bool event(QEvent* pEvent) override;

private:
    QPointer<QObject> m_pView;
    int m_nId;
    QTableWidget* m_pFields = nullptr;
    QLabel* m_pCall = nullptr;
    QLabel* m_pMode = nullptr;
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

    // The application the view belongs to (its lists of databases, layouts, queries).
    CZLVLogbookApp* m_pApp = nullptr;

    // The process-wide counter the views take the ids of their child windows from.
    static int& ChildWindowCounter();

    // Commands of the list ("Cut", "Copy", "Paste", "Select All", "Delete",
    // "Delete All", "Reset Label Definitions"), with their keys while the list has the
    // focus.
    QList<QAction*> Commands() const { return m_apCommands; }
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnDeleteSelected();
    void OnDeleteAll();
    void OnResetLabelDefinitions();

    // Child windows: a QSO opened from the list (double click, request code 10).
    void OpenRecord(int nRow);
    bool CloseChildWindow(int nId);
    QList<QWidget*> ChildWindows() const;
    void CloseChildWindows();

    // The messages of the main frame, the logbook frame and other windows.
    int OnInitialize();
    void OnLayout(int nIndex);
    void OnQuery(bool bReload, int nIndex);
    bool OnDatabase(bool bReload, int nIndex);
    void OnSetCallsign(const QString& strCall);
    // Offers to keep changed column widths in the layout shown (asked with Yes and No
    // when the layout held widths); on a layout change and when the window closes.
    void SaveChangedColumnWidths();
    int GetLayoutIndex() const { return m_nLayout; }
    const CLogbookLayout& GetLayout() const { return m_layout; }

protected:
    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    void RelayToChildren(unsigned int nMsg, const QString& strText);
    void ShowLayout();
    void SetMessageHandlers();
    void EndProgress();
    void SyncSelection();

    struct ChildWindow {
        QPointer<QWidget> pWindow;
        int nId = 0;
    };
    CLogbookViewCore m_core;
    CLogbookListModel* m_pModel = nullptr;
    CRegisteredMessageReceiver* m_pMessages = nullptr;
    QList<QAction*> m_apCommands;
    std::vector<ChildWindow> m_childWindows;
    QString m_strCallText;
    CLogbookLayout m_layout;
    int m_nLayout = -1;
    CLogbookDatabase m_database;
};

class CZLVLogbookFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CZLVLogbookFrame(QWidget* pParent = nullptr);
    CZLVLogbookView* GetView() const { return m_pView; }
    // The award state: while it is on the view adds and deletes nothing.
    void SetAnalysis(bool bActive) { m_pView->Core().SetAnalysisActive(bActive); }

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    CZLVLogbookView* m_pView = nullptr;
};
