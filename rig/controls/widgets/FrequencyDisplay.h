#pragma once

// The large frequency readout of the radio panel. Tuning rules live in
// rig/controls/FrequencyDisplayLogic.h; this widget fits the font, paints everything into
// an off-screen image and turns mouse, wheel and forwarded keys into
// "RegisteredMessage::nMsgSetFreq" sent to its parent (wParam 0x11 for style 0, 0x21 for
// style 1, lParam the frequency in hertz).

#include "rig/controls/ControlSettings.h"
#include "rig/controls/FrequencyDisplayLogic.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <vector>

class QMenu;

class CFrequencyDisplay : public QWidget {
    Q_OBJECT
public:
    explicit CFrequencyDisplay(QWidget* pParent = nullptr);

    // Flags the owner sets before SetStyle.
    void SetDisplayOnly(bool b) { m_logic.m_bDisplayOnly = b; }
    void SetNoExtraLines(bool b) { m_logic.m_bNoExtraLines = b; }
    void SetFixedStepsAllowed(bool b) { m_logic.m_bFixedStepsAllowed = b; }
    void SetAlternative(bool b) { m_bAlternative = b; }

    void SetStyle(int nStyle);
    void SetFrequencyText(const QString& strText);
    void SetModeText(const QString& strText);
    void AddDropdown(const QString& strName, const QString& strValue, uint32_t nId);
    void SetDropdownValue(const QString& strName, const QString& strValue);
    void SetAppearance(const QString& strFont, COLORREF colBack, COLORREF colText, COLORREF colOn, COLORREF colOff);
    uint32_t GetFrequency() const;
    void OnKey(int nVirtualKey, int nRepeat);
    void StepDigit(int nPos, bool bUp);
    // Key flags as the wheel message has them (0x0004 Shift, 0x0008 Ctrl), the delta and
    // the cursor in screen coordinates; handled on a 1 ms timer.
    void QueueWheel(int nKeyFlags, int nDelta, int x, int y);
    void OnNewSettings();
    void OnFixedStepCommand(int nId);
    // The fixed-step menu as ShowFixedStepMenu shows it (the caller owns it).
    QMenu* BuildFixedStepMenu();

    // Geometry of the last paint, client coordinates.
    const std::vector<QRect>& DigitBoxes() const { return m_arcBoxes; }
    const std::vector<QRect>& DigitColumns() const { return m_arcColumns; }
    QRect HeaderBox() const { return m_rcHeader; }
    QRect ModeBox() const { return m_rcMode; }
    const std::vector<QRect>& DropdownBoxes() const { return m_arcDrop; }
    QRect TextArea() const { return m_rcTextArea; }
    const QImage& Picture() const { return m_image; }
    const CFrequencyDisplayLogic& Logic() const { return m_logic; }
    int FittedPointSize() const { return m_nFittedSize; }
    COLORREF OnMarkerColour() const { return m_colOn; }
    COLORREF OffMarkerColour() const { return m_colOff; }
    COLORREF BackColour() const { return m_colBack; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    bool DropdownRowShown() const;
    bool ModeLineShown() const;
    void FitFont();
    void Render(bool bFull);
    void Send(uint32_t nValue);
    void SendRaw(unsigned wParam, uint32_t nValue);
    void StartPending();
    void OnWheelStep();
    void OnRepeatTick();
    void ShowFixedStepMenu();
    void LoadSettings();
    void PostMenu(unsigned int nMsg, uintptr_t wParam, const QRect& rcBox);

    CFrequencyDisplayLogic m_logic;
    bool m_bAlternative = false;
    bool m_bStyleSet = false;
    int m_nStyle = 0;
    unsigned m_nWParam = 0x11;
    FontSpec m_fontSpec;
    COLORREF m_colBack = 0, m_colText = 0xFFFFFF, m_colOn = 0xC0C0C0, m_colOff = 0x373737;
    bool m_bShowDropdowns = false, m_bShowMode = true, m_bModeBorder = true, m_bModeFull = false;
    QString m_strMode;
    QStringList m_astrDropNames, m_astrDropValues;
    std::vector<uint32_t> m_anDropIds;
    QFont m_fontFreq, m_fontSmall;
    int m_nFittedSize = 6;
    QImage m_image;
    QRect m_rcTextArea, m_rcHeader, m_rcMode;
    std::vector<QRect> m_arcDrop, m_arcBoxes, m_arcColumns;
    int m_nWheelFlags = 0, m_nWheelDelta = 0;
    QPoint m_ptWheel;
    QPoint m_ptMouse;
    int m_nRepeat = 0;
    QTimer m_timerWheel;   // 101
    QTimer m_timerRepeat;  // 102
    QTimer m_timerPending; // 103
};
