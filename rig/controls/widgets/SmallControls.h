#pragma once

// Small controls and support classes of the rig program: the colour-band progress bar,
// the "Full" window shown in full-screen mode, the colour dialog that keeps its custom
// colours as options, an off-screen painter, and the empty base of the favourites list.

#include "rig/controls/GradientBar.h"
#include "rig/controls/widgets/BaseDialog.h"

#include <QColorDialog>
#include <QImage>
#include <QPainter>
#include <QWidget>

class QPushButton;

class CGradientProgressCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CGradientProgressCtrl(QWidget* pParent = nullptr);

    // The properties the owner sets directly; the colours and the band count are set at
    // the first paint (CountColours).
    GradientBarState m_state;
    // Registered (or private) message ids posted to the parent on press, release and
    // double-click; 0 for none.
    unsigned int m_nClickMsg = 0;
    unsigned int m_nReleaseMsg = 0;
    unsigned int m_nDoubleClickMsg = 0;
    bool m_bThemed = true;

    // Band count from the display depth, then the default colours.
    void CountColours();
    void SetDefaultColours(bool bFlag);
    // Paints into an image of the widget's size (what a paint shows).
    QImage Render();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
};

// Collects painting off-screen and copies it to the target painter's device in one block
// when it goes away. Drawing uses the target's coordinates of the given area.
class CMyMemDC {
public:
    CMyMemDC(QPainter& target, const QRect& rcArea);
    ~CMyMemDC();
    CMyMemDC(const CMyMemDC&) = delete;
    CMyMemDC& operator=(const CMyMemDC&) = delete;
    QPainter& Painter() { return m_painter; }

private:
    QPainter& m_target;
    QRect m_rcArea;
    QImage m_image;
    QPainter m_painter;
};

// The small "Full" window: its "F4" button, the F4 key, Esc and closing leave full-screen
// mode by posting "RegisteredMessage::nMsgFullScreen" to the main window.
class CFullScreen : public CBaseDialog {
    Q_OBJECT
public:
    static constexpr uint32_t kTemplateId = 384;
    explicit CFullScreen(QWidget* pParent = nullptr);
    ~CFullScreen() override;
    QPushButton* Button() const { return m_pButton; }
    void ApplyColours();

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void done(int nResult) override;

private:
    void PostFullScreen();
    QPushButton* m_pButton;
};

// The colour dialog whose 16 custom colours are kept as "Custom Colour 0" to
// "Custom Colour 15" in section "Options": loaded at construction, saved at destruction
// (also when the user cancelled).
class COwnColorDialog : public QColorDialog {
    Q_OBJECT
public:
    explicit COwnColorDialog(COLORREF colInitial, QWidget* pParent = nullptr);
    ~COwnColorDialog() override;
};

// The empty polymorphic base of the favourites list.
class CBaseList {
public:
    virtual ~CBaseList() = default;
    virtual const char* GetRuntimeClass() const { return "CBaseList"; }
};
