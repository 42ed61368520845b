#pragma once

// The "Advanced Options" sheet: the connected model's sliders in pages of six (automatic
// pages from the panel codes, then the user's pages), a last "Customize" page, and an
// optional navigation list at the left. A moved slider is posted to the radio view as
// "RegisteredMessage::nMsgUpdateAdv" (wParam position, lParam definition row); a slider
// bound to a row with no reported value asks for it with "RegisteredMessage::nMsgRefreshAdv"
// sent to the radio frame and every window below it.

#include "rig/controls/AdvancedPages.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;
class CAdvSheet;

class CAdvPageSliders : public QWidget {
    Q_OBJECT
public:
    CAdvPageSliders(CAdvSheet* pSheet, int nPage, const QStringList& astrEntries);
    // A reported value: the first slot bound to the row shows it.
    void SetSliderValue(int nRow, int nValue);
    void UpdateValueText(int nSlot, int nPos);
    // Ranges and values of the bound slots (a row without a reported value is asked for);
    // unbound slots are hidden.
    void InitValues();

    QGroupBox* m_apGroup[6] = {};
    QLabel* m_apValue[6] = {};
    QSlider* m_apSlider[6] = {};
    int m_anRow[6] = {-1, -1, -1, -1, -1, -1};
    QStringList m_astrEntries;
    bool m_bRaw = false;
    int m_nPage = 0;

private:
    CAdvSheet* m_pSheet;
};

class CAdvSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNavWidth = 200;

    // aRows: the slider definition table; fnLastValue: the value last reported for a row
    // (none when not yet reported); fnFormat: the value text of a row and position.
    CAdvSheet(const QString& strModel, QObject* pOwner, const QList<SliderDefinitionRow>& aRows,
              std::function<std::optional<int>(int)> fnLastValue, std::function<QString(int, int)> fnFormat);
    void SetRadio(QObject* pFrame, QObject* pView);

    void SetNavigation(bool bShown);
    void SetRawMode(bool bRaw);
    void SetSliderValue(int nRow, int nValue);
    // The Customize page's "Define page layouts": the Custom Pages dialog; after OK the
    // owner is asked to rebuild the sheet.
    void DefinePageLayouts();

    QString m_strModel;
    QList<SliderDefinitionRow> m_aRows;
    bool m_bNav = true;
    bool m_bRaw = false;
    int m_nAutomaticPages = 0;
    QStringList m_astrTitles;
    QTabWidget* m_pTabs = nullptr;
    QListWidget* m_pNav = nullptr;
    QList<CAdvPageSliders*> m_apPages;
    QPushButton* m_pDefine = nullptr;
    QPushButton* m_pToggleNav = nullptr;
    QPushButton* m_pToggleStyle = nullptr;

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    friend class CAdvPageSliders;
    void OnPageActivated(int nIndex);
    void PostUpdate(int nRow, int nValue);
    void RequestRefresh(int nRow);
    QPointer<QObject> m_pOwner;
    QPointer<QObject> m_pFrame;
    QPointer<QObject> m_pView;
    std::function<std::optional<int>(int)> m_fnLastValue;
    std::function<QString(int, int)> m_fnFormat;
    bool m_bInitialised = false;
    int m_nStartPage = 0;
};
