#pragma once

// The configuration menu of an Elecraft radio as a list ("Configuration Menu - K3"): every
// entry with the value the radio displays, its default and a short description, read one
// second after the window opens and again on "Reload" and after "Tech Mode". A double
// click opens the entry's edit window, which drives the entry with the radio's own keys,
// so every change is made and applied by the radio at once. The window talks to the
// connection directly (CElecraftMenuSession); it does not hold the radio window's polls.

#include "rig/radio-view/ElecraftMenu.h"

#include <QDialog>
#include <QTimer>

class CConnection;
class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class CExElecraftEdit : public QDialog {
    Q_OBJECT
public:
    // Opens the entry on the radio and reads it.
    CExElecraftEdit(QWidget* pParent, const QString& strTitle, const QString& strDefault,
                    const QString& strDescription, int nMenu, bool bFilter, CElecraftMenuSession& session);
    const QString& Value() const { return m_strValue; }
    QPushButton* UpButton() const { return m_pUp; }
    QPushButton* DownButton() const { return m_pDown; }
    QPushButton* KeypadButton(int nKey) const { return m_apKeypad[nKey - 1]; }
    QLineEdit* ValueField() const { return m_pValue; }
    QLineEdit* EntryField() const { return m_pEntry; }

protected:
    // Closing leaves the radio's menu ("MN255").
    void done(int nResult) override;

private:
    void Press(const QString& strCommand);
    void Refresh();

    CElecraftMenuSession& m_session;
    bool m_bFilter;
    QString m_strValue;
    QLineEdit* m_pDefault = nullptr;
    QLineEdit* m_pValue = nullptr;
    QLineEdit* m_pEntry = nullptr;
    QTextEdit* m_pDescription = nullptr;
    QPushButton* m_pUp = nullptr;
    QPushButton* m_pDown = nullptr;
    QPushButton* m_apKeypad[9] = {};
};

class CExMenuElecraft : public QDialog {
    Q_OBJECT
public:
    // Toolbar commands.
    static constexpr int kCmdNextFilter = 33848;
    static constexpr int kCmdReload = 33318;
    static constexpr int kCmdText = 33849;
    static constexpr int kCmdTechMode = 33851;

    CExMenuElecraft(CConnection& connection, const QString& strModel, QWidget* pParent = nullptr);
    ~CExMenuElecraft() override;

    QTreeWidget* List() const { return m_pList; }
    QAction* Command(int nId) const;
    QProgressBar* Progress() const { return m_pProgress; }
    // The row of a menu number; null when the list has none.
    QTreeWidgetItem* RowOfMenu(int nMenu) const;
    // Reads every entry again ("Reload").
    void ReadAllEntries();
    // Opens the edit window of the selected row and shows its last value in the row.
    void EditSelected();

protected:
    void done(int nResult) override;

private:
    void ToggleTechMode();
    void UpdateCommands();
    void SavePlacement();
    void RestorePlacement();

    CElecraftMenuSession m_session;
    QString m_strModel;
    QTreeWidget* m_pList = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QList<QAction*> m_lstCommands;
    QTimer m_timerStart;
};
