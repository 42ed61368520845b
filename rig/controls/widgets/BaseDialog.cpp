#include "rig/controls/widgets/BaseDialog.h"

#include "rig/controls/OptionArrays.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/WindowGeometry.h"
#include "station/core/AppServices.h"

#include <QAction>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolTip>

#include <algorithm>

namespace {
const char* const kIdProperty = "zlvControlId";

QHash<int, QString>& PromptTexts()
{
    static QHash<int, QString> map;
    return map;
}

// Placement of a control in the dialog's client coordinates.
QRect RectInDialog(const QWidget* pDialog, const QWidget* pControl)
{
    const QWidget* pParent = pControl->parentWidget();
    if (!pParent || pParent == pDialog)
        return pControl->geometry();
    return QRect(pParent->mapTo(pDialog, pControl->pos()), pControl->size());
}

QPoint PointInParent(const QWidget* pDialog, const QWidget* pControl, const QPoint& ptDialog)
{
    const QWidget* pParent = pControl->parentWidget();
    if (!pParent || pParent == pDialog)
        return ptDialog;
    return pParent->mapFrom(pDialog, ptDialog);
}
}  // namespace

CBaseDialog::CBaseDialog(uint32_t nTemplateId, QWidget* pParent) : QDialog(pParent), m_nTemplateId(nTemplateId)
{
    m_timerSave.setSingleShot(true);
    m_timerSave.setInterval(2000);
    connect(&m_timerSave, &QTimer::timeout, this, [this] { SaveGeometry(0); });
    m_timerTick.setInterval(250);
    connect(&m_timerTick, &QTimer::timeout, this, &CBaseDialog::OnTick);
}

CBaseDialog::~CBaseDialog()
{
    SaveGeometry(0);
}

void CBaseDialog::SetControlId(QWidget* pControl, int nId)
{
    pControl->setProperty(kIdProperty, nId);
}

int CBaseDialog::ControlId(const QWidget* pControl)
{
    return pControl->property(kIdProperty).toInt();
}

QWidget* CBaseDialog::GetDlgItem(int nId) const
{
    const QList<QWidget*> apChildren = findChildren<QWidget*>();
    for (QWidget* p : apChildren) {
        const QVariant var = p->property(kIdProperty);
        if (var.isValid() && var.toInt() == nId)
            return p;
    }
    return nullptr;
}

void CBaseDialog::SetAnchors(const ControlAnchor* pAnchors, int nCount)
{
    m_aAnchors.clear();
    for (int i = 0; i < nCount; ++i)
        m_aAnchors.push_back({pAnchors[i], QRect()});
}

bool CBaseDialog::IsAnchored(int nId) const
{
    return std::any_of(m_aAnchors.begin(), m_aAnchors.end(), [nId](const Anchored& a) { return a.anchor.nId == nId; });
}

void CBaseDialog::RecordLayout()
{
    m_sizeLayout = size();
    for (Anchored& a : m_aAnchors) {
        if (const QWidget* p = GetDlgItem(a.anchor.nId))
            a.rcRecorded = RectInDialog(this, p);
    }
}

void CBaseDialog::SetFrameMetrics()
{
    if (m_sizeInitial.isEmpty()) {
        m_sizeInitial = size();
        setMinimumSize(m_sizeInitial);
    }
    m_bLayoutReady = true;
}

void CBaseDialog::RepositionControls()
{
    for (const Anchored& a : m_aAnchors) {
        QWidget* p = GetDlgItem(a.anchor.nId);
        if (!p)
            continue;  // an id without a control is skipped
        const AnchorPlacement place = PlaceAnchoredControl(a.anchor, a.rcRecorded, m_sizeLayout, size());
        if (place.size)
            p->resize(*place.size);
        if (place.position)
            p->move(PointInParent(this, p, *place.position));
    }
    if (m_fnPostLayout)
        m_fnPostLayout();
    update();
    SaveGeometry(0);
}

void CBaseDialog::SaveGeometry(int nMode)
{
    const QString strName = GeometryValueName(m_nTemplateId, m_nGeometryVariant);
    if (nMode == 0) {
        const QRect rc = frameGeometry();
        if (!m_bGeometryRestored || rc.width() <= 0 || rc.height() <= 0 || isMaximized() || isMinimized())
            return;
        const QString strText = FormatGeometryText(rc);
        if (RigOptions::ReadString(strName) != strText)
            RigOptions::WriteString(strName, strText);
        return;
    }
    // The native window first, so that the frame around the client area is known.
    winId();
    std::optional<QRect> rcMain;
    if (auto* pMain = qobject_cast<QWidget*>(AppServices::GetMainWindow()); pMain && pMain != this)
        rcMain = pMain->frameGeometry();
    QList<QRect> arcScreens;
    for (const QScreen* pScreen : QGuiApplication::screens())
        arcScreens.append(pScreen->availableGeometry());
    const GeometryRestore restore =
        ResolveGeometry(RigOptions::ReadString(strName), frameGeometry(), m_bResizable, rcMain, arcScreens);
    switch (restore.eAction) {
    case GeometryRestore::Action::Centre:
        CentreOverOwner();
        break;
    case GeometryRestore::Action::Keep:
        break;
    case GeometryRestore::Action::Place: {
        const QSize sizeFrameExtra = frameGeometry().size() - size();
        move(restore.rcWindow.topLeft());
        if (m_bResizable)
            resize((restore.rcWindow.size() - sizeFrameExtra).expandedTo(minimumSize()));
        raise();
        break;
    }
    }
    m_bGeometryRestored = true;
}

void CBaseDialog::CentreOverOwner()
{
    QRect rcOwner;
    if (QWidget* pOwner = parentWidget())
        rcOwner = pOwner->window()->frameGeometry();
    else if (QGuiApplication::primaryScreen())
        rcOwner = QGuiApplication::primaryScreen()->availableGeometry();
    if (rcOwner.isEmpty())
        return;
    QRect rc = frameGeometry();
    rc.moveCenter(rcOwner.center());
    move(rc.topLeft());
}

void CBaseDialog::CreateToolbar(const QList<QAction*>& aActions, const QList<int>& anMoveIds,
                                const QList<int>& anShrinkIds)
{
    if (m_pToolBar || aActions.isEmpty())
        return;
    m_pToolBar = new CBaseDialogToolBar(this);
    m_pToolBar->setObjectName(QStringLiteral("Standard"));
    m_pToolBar->addActions(aActions);
    m_pToolBar->setMovable(false);
    m_pToolBar->adjustSize();
    m_pToolBar->setGeometry(0, 0, width(), m_pToolBar->sizeHint().height());
    m_pToolBar->show();
    m_nToolbarOffset = m_pToolBar->height() + 4;
    for (int nId : anMoveIds) {
        if (QWidget* p = GetDlgItem(nId))
            p->move(p->pos() + QPoint(0, m_nToolbarOffset));
    }
    for (int nId : anShrinkIds) {
        if (QWidget* p = GetDlgItem(nId)) {
            QRect rc = p->geometry();
            rc.setTop(rc.top() + m_nToolbarOffset);
            p->setGeometry(rc);
        }
    }
    OnTick();
    SetFrameMetrics();
    // The moved controls keep their new places as the layout's starting point.
    RecordLayout();
}

void CBaseDialog::SetPromptText(int nId, const QString& strPrompt)
{
    PromptTexts().insert(nId, strPrompt);
}

QString CBaseDialog::TooltipText(int nId)
{
    if (nId == 0)
        return QString();
    const QString strPrompt = PromptTexts().value(nId).left(256);
    const qsizetype nNewline = strPrompt.indexOf(QLatin1Char('\n'));
    if (nNewline < 0)
        return QString();
    QString strTip = strPrompt.mid(nNewline + 1);
    const qsizetype nNext = strTip.indexOf(QLatin1Char('\n'));
    if (nNext >= 0)
        strTip.truncate(nNext);
    return strTip.left(80);
}

void CBaseDialog::setVisible(bool bVisible)
{
    if (bVisible && !m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    QDialog::setVisible(bVisible);
}

void CBaseDialog::OnInitDialog()
{
    // A dialog that was not given a size takes its layout's size as its designed size.
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    setSizeGripEnabled(m_bResizable && !m_bNoGrip);
    if (!m_bResizable)
        setFixedSize(size());
    m_timerTick.start();
    SetFrameMetrics();
    RecordLayout();
    if (m_bRestoreOnStart)
        SaveGeometry(1);
}

bool CBaseDialog::OnUpdateCommand(int, QAction*)
{
    return false;
}

void CBaseDialog::OnTick()
{
    emit CommandUpdateTick();
    QList<QAction*> aActions;
    if (m_pToolBar)
        aActions += m_pToolBar->actions();
    for (QMenuBar* pMenu : findChildren<QMenuBar*>()) {
        for (QAction* pTop : pMenu->actions()) {
            if (pTop->menu())
                aActions += pTop->menu()->actions();
        }
    }
    for (QAction* pAction : aActions) {
        if (pAction->isSeparator() || !pAction->data().isValid())
            continue;
        const bool bHandled = OnUpdateCommand(pAction->data().toInt(), pAction);
        // A toolbar button without a handler is disabled; menu items keep their state.
        if (!bHandled && m_pToolBar && m_pToolBar->actions().contains(pAction))
            pAction->setEnabled(false);
    }
}

void CBaseDialog::resizeEvent(QResizeEvent* pEvent)
{
    QDialog::resizeEvent(pEvent);
    if (m_pToolBar)
        m_pToolBar->setGeometry(0, 0, width(), m_pToolBar->height());
    if (m_bLayoutReady)
        RepositionControls();
}

void CBaseDialog::moveEvent(QMoveEvent* pEvent)
{
    QDialog::moveEvent(pEvent);
    m_timerSave.start();
}

bool CBaseDialog::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::ToolTip) {
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        QWidget* pChild = childAt(pHelp->pos());
        while (pChild && pChild != this && !pChild->property(kIdProperty).isValid())
            pChild = pChild->parentWidget();
        const QString strTip = pChild && pChild != this ? TooltipText(ControlId(pChild)) : QString();
        if (strTip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(pHelp->globalPos(), strTip, this);
        return true;
    }
    if (pEvent->type() == QEvent::WhatsThis || pEvent->type() == QEvent::EnterWhatsThisMode)
        return true;  // F1 opens nothing
    return QDialog::event(pEvent);
}

CBaseJockDialog::CBaseJockDialog(uint32_t nTemplateId, QWidget* pParent) : CBaseDialog(nTemplateId, pParent)
{
    m_bNoGrip = true;
}

bool CBaseJockDialog::ApplyLayout(const QList<QAction*>& aActions, int nShrinkId, const QList<int>& anMoveIds,
                                  bool bTextBelowIcons)
{
    // The shrink control makes room only when it is one of the anchored controls.
    CreateToolbar(aActions, anMoveIds, nShrinkId != 0 && IsAnchored(nShrinkId) ? QList<int>{nShrinkId} : QList<int>{});
    if (ToolBar())
        ToolBar()->setObjectName(QStringLiteral("Standard"));
    if (ToolBar()) {
        ToolBar()->setIconSize(QSize(20, 20));
        ToolBar()->setToolButtonStyle(bTextBelowIcons ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    }
    return true;
}
