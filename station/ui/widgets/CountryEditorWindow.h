#pragma once

// The country-data editor window: a toolbar (New, Modify, Delete, Undo, Save, Import,
// Export, Test, Lookup with its callsign box, match list and results, the list chooser)
// over the table of one country list. The logic is CCountryEditorModel; the entry
// dialog is the logbook's and is reached through fnEditRow (a plain form by default).

#include "station/ui/CountryEditorModel.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTimer;

class CCountryEditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit CCountryEditorWindow(QWidget* pParent = nullptr);
    ~CCountryEditorWindow() override;

    CCountryEditorModel& Model() { return m_model; }
    QTableWidget* Table() const { return m_pTable; }
    QLabel* Results() const { return m_pResults; }
    QLineEdit* Callsign() const { return m_pCallsign; }
    QComboBox* Matches() const { return m_pMatches; }

    // Edits a row (New: an empty row); false when cancelled.
    std::function<bool(CCountryEditorModel::Row& row)> fnEditRow;
    // Yes/No/Cancel questions: 0 Yes, 1 No, 2 Cancel.
    std::function<int(const QString& strText)> fnAsk;

    void OnNew();
    void OnModify();
    void OnDelete();
    void OnSave();
    void OnUndo();
    void SetLookup(bool bOn);
    // Runs the lookup now (as the timer does 200 ms after the last keystroke).
    void RunLookup();
    void Refill();

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    QList<int> SelectedRows() const;
    void SelectRowsOfCountry(const QString& strCountry);
    void Changed();

    CCountryEditorModel m_model;
    QTableWidget* m_pTable = nullptr;
    QLineEdit* m_pCallsign = nullptr;
    QComboBox* m_pMatches = nullptr;
    QComboBox* m_pLists = nullptr;
    QLabel* m_pResults = nullptr;
    QTimer* m_pLookupTimer = nullptr;
    bool m_bLookup = false;
};
