#pragma once

// The three small dialogs that set one radio option described by a slider definition
// row: on/off, a choice from value labels, and a number on a slider. Every chosen value
// is posted to the radio view as "RegisteredMessage::nMsgUpdateAdv" (wParam value, lParam
// definition row). Each keeps its window geometry per definition row.

#include "rig/controls/widgets/BaseDialog.h"

#include <QPointer>

class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;

class CAdvOptionDialog : public CBaseDialog {
    Q_OBJECT
public:
    CAdvOptionDialog(uint32_t nTemplate, QWidget* pParent, const QString& strTitle, int nRow);
    // The radio view that receives the values (set by the owner before each showing).
    void SetRadioView(QObject* pView) { m_pView = pView; }
    virtual void SetCurrentValue(int nValue) = 0;

    QString m_strTitle;
    int m_nRow;

protected:
    void Post(int nValue);
    void OnInitDialog() override;

private:
    QPointer<QObject> m_pView;
};

class CAdvOnOff : public CAdvOptionDialog {
    Q_OBJECT
public:
    CAdvOnOff(QWidget* pParent, const QString& strTitle, int nRow);
    void SetCurrentValue(int nValue) override;
    QRadioButton* m_pOn = nullptr;
    QRadioButton* m_pOff = nullptr;
};

class CAdvList : public CAdvOptionDialog {
    Q_OBJECT
public:
    // strLabels: the row's labels joined by ","; empty labels are not listed.
    CAdvList(QWidget* pParent, const QString& strTitle, int nRow, const QString& strLabels, int nMin);
    void SetCurrentValue(int nValue) override;
    QListWidget* m_pList = nullptr;
    int m_nMin;
};

class CAdvRange : public CAdvOptionDialog {
    Q_OBJECT
public:
    CAdvRange(QWidget* pParent, const QString& strTitle, int nMin, int nMax, int nOffset, int nRow);
    // Not while the user holds the trackbar.
    void SetCurrentValue(int nValue) override;
    QSlider* m_pSlider = nullptr;
    QPushButton* m_pMin = nullptr;
    QPushButton* m_pCentre = nullptr;
    QPushButton* m_pMax = nullptr;
    int m_nMin, m_nMax, m_nOffset;

private:
    void MoveTo(int nValue);
};
