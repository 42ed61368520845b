#include "rig/controls/widgets/SmallControls.h"

#include "rig/controls/ControlMessages.h"
#include "rig/controls/RigOptionStore.h"
#include "station/core/AppServices.h"
#include "station/core/RegisteredMessage.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

CGradientProgressCtrl::CGradientProgressCtrl(QWidget* pParent) : QWidget(pParent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CGradientProgressCtrl::CountColours()
{
    const QWidget* pParent = parentWidget() ? parentWidget() : this;
    m_state.nBandCount = GradientBandCountForDepth(pParent->depth());
    SetDefaultColours(true);
}

void CGradientProgressCtrl::SetDefaultColours(bool bFlag)
{
    const QPalette& pal = palette();
    m_state.colStart = m_state.colEnd = FromQColor(pal.color(QPalette::Highlight));
    m_state.colText = FromQColor(pal.color(QPalette::HighlightedText));
    if (m_bThemed)
        m_state.colBackground = FromQColor(pal.color(QPalette::Base));
    else
        m_state.colBackground = FromQColor(bFlag ? pal.color(QPalette::Text) : pal.color(QPalette::Button));
    m_state.colDcText = FromQColor(pal.color(QPalette::WindowText));
    m_state.colHighlight3D = FromQColor(pal.color(QPalette::Light));
    m_state.colShadow3D = FromQColor(pal.color(QPalette::Dark));
    m_state.colButtonFace = FromQColor(pal.color(QPalette::Button));
}

QImage CGradientProgressCtrl::Render()
{
    if (m_state.nBandCount == 0)
        CountColours();
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter dc(&image);
    PaintGradientBar(dc, rect(), m_state, font());
    return image;
}

void CGradientProgressCtrl::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, Render());
}

void CGradientProgressCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    if (m_nClickMsg != 0 && parentWidget())
        PostRegisteredMessage(parentWidget(), m_nClickMsg);
    QWidget::mousePressEvent(pEvent);
}

void CGradientProgressCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (m_nReleaseMsg != 0 && parentWidget())
        PostRegisteredMessage(parentWidget(), m_nReleaseMsg);
    QWidget::mouseReleaseEvent(pEvent);
}

void CGradientProgressCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (m_nDoubleClickMsg != 0 && parentWidget())
        PostRegisteredMessage(parentWidget(), m_nDoubleClickMsg);
    QWidget::mouseDoubleClickEvent(pEvent);
}

CMyMemDC::CMyMemDC(QPainter& target, const QRect& rcArea)
    : m_target(target), m_rcArea(rcArea), m_image(rcArea.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied)
{
    m_image.fill(Qt::transparent);
    m_painter.begin(&m_image);
    m_painter.translate(-rcArea.topLeft());
}

CMyMemDC::~CMyMemDC()
{
    m_painter.end();
    m_target.drawImage(m_rcArea.topLeft(), m_image);
}

CFullScreen::CFullScreen(QWidget* pParent) : CBaseDialog(kTemplateId, pParent), m_pButton(new QPushButton("F4", this))
{
    setWindowTitle(QStringLiteral("Full"));
    m_bResizable = false;
    resize(44, 32);
    m_pButton->setGeometry(2, 2, 42, 30);
    SetControlId(m_pButton, 1);
    connect(m_pButton, &QPushButton::clicked, this, &QDialog::accept);
    ApplyColours();
}

CFullScreen::~CFullScreen()
{
    SaveGeometry(0);
    PostFullScreen();
}

void CFullScreen::ApplyColours()
{
    const CControlSettings& s = ControlSettings();
    m_pButton->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border-radius: 6px; "
                                            "padding: 1px 4px; } QDialog { background-color: %3; }")
                                 .arg(ToQColor(s.m_colButtonFace).name(), ToQColor(s.m_colButtonText).name(),
                                      ToQColor(s.m_colDspBackground).name()));
}

void CFullScreen::PostFullScreen()
{
    if (QObject* pMain = AppServices::GetMainWindow())
        PostRegisteredMessage(pMain, ControlMessages::FullScreen());
}

void CFullScreen::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_F4 && pEvent->modifiers() == Qt::NoModifier) {
        accept();
        return;
    }
    CBaseDialog::keyPressEvent(pEvent);  // Esc rejects
}

void CFullScreen::closeEvent(QCloseEvent* pEvent)
{
    pEvent->ignore();
    reject();
}

void CFullScreen::done(int nResult)
{
    PostFullScreen();
    CBaseDialog::done(nResult);  // hides the window
}

COwnColorDialog::COwnColorDialog(COLORREF colInitial, QWidget* pParent) : QColorDialog(ToQColor(colInitial), pParent)
{
    setOption(QColorDialog::DontUseNativeDialog, true);
    for (int i = 0; i < 16; ++i) {
        const COLORREF colSlot = FromQColor(QColorDialog::customColor(i));
        const int n = RigOptions::ReadInt(QString::asprintf("Custom Colour %u", i), static_cast<int>(colSlot));
        QColorDialog::setCustomColor(i, ToQColor(static_cast<COLORREF>(n)));
    }
}

COwnColorDialog::~COwnColorDialog()
{
    for (int i = 0; i < 16; ++i)
        RigOptions::WriteInt(QString::asprintf("Custom Colour %u", i),
                             static_cast<int>(FromQColor(QColorDialog::customColor(i))));
}
