#pragma once

// The log window: an MDI child titled "Logfile" whose list (Time, Class, Text) takes the
// program log's pending entries every second, with the toolbar "Logbook": the two
// diagnostics switches, and Erase, Save and Text View of the list's contents.

#include <QMdiSubWindow>
#include <QTimer>
#include <map>

class CProgramLog;
class QAction;
class QTreeWidget;

class CLogfileFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // The commands of the toolbar.
    enum Command {
        IdFullDiagnostics = 32989,
        IdErase = 32990,
        IdSave = 32991,
        IdTextView = 32992,
        IdDiagnosticTiming = 33435,
    };

    static constexpr int kMaxRows = 10000;

    CLogfileFrame(CProgramLog& log, QWidget* pParent = nullptr);
    ~CLogfileFrame() override;
    // Moves the pending entries into the list (the timer's work).
    void TakeEntries();
    QTreeWidget* List() const { return m_pList; }
    QAction* Action(Command eCommand) const { return m_mapActions.at(eCommand); }

    // Writes the list as text to the file, replacing it; false when it cannot be written.
    bool WriteContents(const QString& strPath) const;

private:
    void AddRow(const QString& strTime, const QString& strCategory, const QString& strText);
    void UpdateCommands();
    void OnErase();
    void OnSave();
    void OnTextView();
    // Writes the file and opens it with the desktop; a file that cannot be written is
    // reported and not opened.
    void WriteAndOpen(const QString& strPath);

    CProgramLog& m_log;
    QTreeWidget* m_pList = nullptr;
    std::map<Command, QAction*> m_mapActions;
    QTimer m_timer;
};
