#pragma once

// The My Station dialog: one tab per station, the station's home record and locations in
// a list, the form of the selected record. Every move to another tab or location, and
// closing, stores the form (CMyStationModel refuses an invalid callsign or locator with
// its message and stores nothing; the dialog then stays where it was).

#include "station/ui/MyStationLogic.h"

#include <QDialog>
#include <QMap>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QTreeWidget;

class CPrefsWndMyStation : public QDialog {
    Q_OBJECT
public:
    CPrefsWndMyStation(const QStringList& astrCountries, const QStringList& astrIotaReferences,
                       const QStringList& astrIslandLists, QWidget* pParent = nullptr);

    CMyStationModel& Model() { return m_model; }
    // The control of a field of the form (a QLineEdit or QComboBox).
    QWidget* Control(const QString& strField) const { return m_controls.value(strField); }
    QTabBar* Tabs() const { return m_pTabs; }
    QListWidget* Locations() const { return m_pList; }
    // Stores the form; false when refused.
    bool SaveFormToLocation();
    void LoadLocationToForm();

protected:
    void done(int nResult) override;

private:
    QString ControlText(const QString& strField) const;
    void SetControlText(const QString& strField, const QString& strText);
    void RefillLocations();
    void OnTabChanged(int nTab);
    void OnRowChanged(int nRow);
    void OnAddLocation();
    void OnRemoveLocation();
    void OnImport();
    void OnCopyAll();
    void OnPasteAll();
    void OnPositionToLocator();
    void OnLocatorToPosition();
    void FillIslands(const QString& strIota);
    void UpdateDms();

    CMyStationModel m_model;
    QStringList m_astrIota;
    QStringList m_astrIslands;
    QTabBar* m_pTabs = nullptr;
    QListWidget* m_pList = nullptr;
    QLabel* m_pLatDms = nullptr;
    QLabel* m_pLonDms = nullptr;
    QPushButton* m_pLocatorToPosition = nullptr;
    QPushButton* m_pPaste = nullptr;
    QMap<QString, QWidget*> m_controls;
    bool m_bBusy = false;
};

// The choice of one of the client profiles ("5.x Import").
class CSelectStationImportDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSelectStationImportDlg(QWidget* pParent = nullptr);
    int Chosen() const { return m_nChosen; }
    QTreeWidget* List() const { return m_pList; }

private:
    QTreeWidget* m_pList = nullptr;
    int m_nChosen = -1;
};
