#pragma once

// The global settings sheet: four pages ("Preferences", "Database Version",
// "Auto-Update", "Country Nodes") in a navigation bar, with OK, Cancel and Apply. OK or
// Apply on a page stores every user option (SaveUserOptions).

#include "station/migrate/Migration.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

// Yes/No/Cancel questions of the pages; a message box unless a test sets another.
using PageAsker = std::function<AskAnswer(const QString& strText)>;

class CUserPrefPage : public QWidget {
    Q_OBJECT
public:
    explicit CUserPrefPage(QWidget* pParent = nullptr);
    void OnSetActive();
    void OnOK();
    void UseLocalUnits();
    QRadioButton* Miles() const { return m_pMiles; }
    QRadioButton* Kilometres() const { return m_pKilometres; }
    QComboBox* DumpSize() const { return m_pDumpSize; }

private:
    QRadioButton* m_pMiles = nullptr;
    QRadioButton* m_pKilometres = nullptr;
    QRadioButton* m_pFahrenheit = nullptr;
    QRadioButton* m_pCelsius = nullptr;
    QComboBox* m_pDumpSize = nullptr;
    bool m_bLocaleMetric = true;
};

class CDatabaseVersionPage : public QWidget {
    Q_OBJECT
public:
    explicit CDatabaseVersionPage(QWidget* pParent = nullptr);
    void RefreshDatabaseList();
    void OnCleanup5x();
    void OnCleanup60();
    void SetAsker(PageAsker fnAsk) { m_fnAsk = std::move(fnAsk); }
    // Runs the migration assistant (the program then ends); the assistant by default.
    std::function<void()> fnRerunMigration;
    QTreeWidget* List() const { return m_pList; }
    QLabel* Notice() const { return m_pNotice; }
    QPushButton* Cleanup5xButton() const { return m_pCleanup5x; }
    QPushButton* Cleanup60Button() const { return m_pCleanup60; }

private:
    void UpdateControls();
    QTreeWidget* m_pList = nullptr;
    QLabel* m_pNotice = nullptr;
    QPushButton* m_pCleanup5x = nullptr;
    QPushButton* m_pCleanup60 = nullptr;
    PageAsker m_fnAsk;
};

class CAutoUpdatePage : public QWidget {
    Q_OBJECT
public:
    explicit CAutoUpdatePage(QWidget* pParent = nullptr);
    void RefreshUpdatePage();
    void OnOK();
    QButtonGroup* Radios() const { return m_pRadios; }
    QLabel* CurrentText() const { return m_pCurrent; }
    QLabel* UpdateText() const { return m_pUpdate; }
    QLabel* RevertText() const { return m_pRevert; }
    QPushButton* CheckButton() const { return m_pCheck; }
    QPushButton* UseButton() const { return m_pUse; }
    QPushButton* RevertButton() const { return m_pRevertButton; }

private:
    QButtonGroup* m_pRadios = nullptr;
    QLabel* m_pCurrent = nullptr;
    QLabel* m_pUpdate = nullptr;
    QLabel* m_pRevert = nullptr;
    QPushButton* m_pCheck = nullptr;
    QPushButton* m_pUse = nullptr;
    QPushButton* m_pRevertButton = nullptr;
};

class CCountriesPage : public QWidget {
    Q_OBJECT
public:
    explicit CCountriesPage(QWidget* pParent = nullptr);
    QTreeWidget* List() const { return m_pList; }

private:
    QTreeWidget* m_pList = nullptr;
};

class CGlobalOptionsSheet : public QDialog {
    Q_OBJECT
public:
    explicit CGlobalOptionsSheet(QWidget* pParent = nullptr);
    CUserPrefPage* Preferences() const { return m_pPrefs; }
    CDatabaseVersionPage* DatabaseVersion() const { return m_pDatabase; }
    CAutoUpdatePage* AutoUpdate() const { return m_pUpdate; }
    CCountriesPage* Countries() const { return m_pCountries; }
    void SetPage(int n);
    void Apply();

private:
    QListWidget* m_pBar = nullptr;
    QStackedWidget* m_pStack = nullptr;
    CUserPrefPage* m_pPrefs = nullptr;
    CDatabaseVersionPage* m_pDatabase = nullptr;
    CAutoUpdatePage* m_pUpdate = nullptr;
    CCountriesPage* m_pCountries = nullptr;
};
