#pragma once

// The feature windows that live in the main frame's docking panes. Each pane has a number
// that is also the number of its title; the Selection window (pane 155) has its pages of
// bands, favourites, parallel port, quick saves and advanced controls, the Radio
// Synchronisation window (143) lists the open radios. The other windows hold their place
// in the frame's layout.

#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QTabWidget;

// Commands that a pane window and the frame both answer; the frame hands them to the
// window of the pane that holds the focus first (OnFrameCommand), then to the active radio
// window.
namespace FrameCommand {
constexpr int kUndo = 33091;
constexpr int kRedo = 33092;
constexpr int kCopy = 57634;
}  // namespace FrameCommand

// A pane's number, title, initial dock side and the sides it may dock at.
struct PaneInfo {
    int nPane;
    const char* pszTitle;
    Qt::DockWidgetArea eInitialSide;
    Qt::DockWidgetAreas eAllowedSides;
};
// The eight panes, in pane-number order.
const QList<PaneInfo>& PaneTable();

class CPaneWindow : public QWidget {
    Q_OBJECT
public:
    CPaneWindow(int nPane, const QString& strTitle, QWidget* pParent = nullptr);
    int Pane() const { return m_nPane; }
    // Undo, Redo and Copy for the control inside the window that has the focus: a text
    // field does its own; a list copies its selected rows, one per line. False when the
    // focused control has no such command.
    Q_INVOKABLE bool OnFrameCommand(int nCommand);

private:
    int m_nPane;
};

class CSelectionDlg : public CPaneWindow {
    Q_OBJECT
public:
    // The pages, by their numbers.
    enum Page { kBands = 4096, kFavourites = 4097, kParallelPort = 4098, kQuickSave = 4099, kAdvanced = 4100 };

    explicit CSelectionDlg(QWidget* pParent = nullptr);
    void SetPage(int nPage);
    int CurrentPage() const;

private:
    QTabWidget* m_pTabs = nullptr;
};

class CRadioSync : public CPaneWindow {
    Q_OBJECT
public:
    explicit CRadioSync(QWidget* pParent = nullptr);
    // The names of the open radios, the active one marked.
    void Refresh(const QStringList& lstRadios, int nActive);
    QStringList Radios() const;

private:
    QListWidget* m_pList = nullptr;
};
