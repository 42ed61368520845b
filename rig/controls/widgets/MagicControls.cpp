#include "rig/controls/widgets/MagicControls.h"

#include "rig/controls/MagicTextRules.h"
#include "station/core/RegisteredMessage.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <QUrl>

// ---- CMagicComboBox ----------------------------------------------------------------------

QString CMagicComboBox::GetSelectedText() const
{
    return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

bool CMagicComboBox::SelectByData(uint32_t nValue)
{
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).isValid() && itemData(i).toUInt() == nValue) {
            if (currentIndex() != i)
                setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void CMagicComboBox::AddStrings(const QStringList& astrItems)
{
    for (qsizetype i = 0; i < astrItems.size(); ++i)
        addItem(astrItems[i], static_cast<uint32_t>(i));
}

int CMagicComboBox::SelectByText(const QString& strText)
{
    if (strText.isEmpty() && count() > 0)
        setCurrentIndex(0);
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(strText, Qt::CaseInsensitive)) {
            setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}

// ---- CMagicEdit --------------------------------------------------------------------------

CMagicEdit::CMagicEdit(QWidget* pParent)
    : QPlainTextEdit(pParent),
      m_colBackground(FromQColor(QToolTip::palette().color(QPalette::ToolTipBase))),
      m_colText(FromQColor(QToolTip::palette().color(QPalette::ToolTipText)))
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        const QString strText = toPlainText();
        if (strText.size() > kTextLimit) {
            const QSignalBlocker block(this);
            setPlainText(strText.left(kTextLimit));
            moveCursor(QTextCursor::End);
        }
    });
}

void CMagicEdit::SetInfoColours(bool bOn)
{
    m_bInfoColours = bOn;
    QPalette pal = QApplication::palette(this);
    if (bOn) {
        pal.setColor(QPalette::Base, ToQColor(m_colBackground));
        pal.setColor(QPalette::Text, ToQColor(m_colText));
    }
    setPalette(pal);
}

void CMagicEdit::SetInnerMargin(int nPixels)
{
    setViewportMargins(nPixels, nPixels, nPixels, nPixels);
}

QString CMagicEdit::WriteHelpFile(const QString& strDataFolder) const
{
    const QString strPath = QDir(strDataFolder).filePath(QStringLiteral("ZLV Help.txt"));
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QStringList astrLines = toPlainText().split(QLatin1Char('\n'));
    for (QString& str : astrLines)
        str.remove(QLatin1Char('\r'));
    file.write(astrLines.join(QStringLiteral("\r\n")).toUtf8());
    file.write("\r\n");
    return file.error() == QFileDevice::NoError ? strPath : QString();
}

void CMagicEdit::OpenInNotepad(const QString& strDataFolder)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString strPath = WriteHelpFile(strDataFolder);
    QApplication::restoreOverrideCursor();
    if (!strPath.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(strPath));
}

// ---- CMagicRichEditCtrl ------------------------------------------------------------------

CMagicRichEditCtrl::CMagicRichEditCtrl(QWidget* pParent) : QTextBrowser(pParent)
{
    setOpenExternalLinks(true);
}

void CMagicRichEditCtrl::LoadTextResource(unsigned int nResourceId)
{
    if (!m_bFirstLoadDone)
        setViewportMargins(5, 5, 5, 5);
    QByteArray abyResource;
    m_strLoaded = FindTextResource(nResourceId, abyResource) ? HelpResourceText(abyResource) : QString();
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(255, 250, 241));
    setPalette(pal);
    if (Qt::mightBeRichText(m_strLoaded))
        setHtml(m_strLoaded);
    else
        setPlainText(m_strLoaded);
    m_bFirstLoadDone = true;
}

QString CMagicRichEditCtrl::SaveToFolder(const QString& strFolder, const QString& strProduct) const
{
    QString strName = strProduct;
    strName.remove(QLatin1Char(' '));
    for (int n = 0; n < 100; ++n) {
        const QString strPath = QDir(strFolder).filePath(QString::asprintf("%s_%03d.rtf", qPrintable(strName), n));
        QFile file(strPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            continue;
        file.write(m_strLoaded.toUtf8());
        file.write("\n");
        return strPath;
    }
    return QString();
}

// ---- CMagicStatic ------------------------------------------------------------------------

CMagicStatic::CMagicStatic(QWidget* pParent)
    : QLabel(pParent),
      m_colBackground(FromQColor(QApplication::palette().color(QPalette::Button))),
      m_colText(FromQColor(QApplication::palette().color(QPalette::ButtonText)))
{
    setAutoFillBackground(true);
    ApplyColours();
}

void CMagicStatic::SetColours(COLORREF colBack, COLORREF colText)
{
    m_colBackground = colBack;
    m_colText = colText;
    ApplyColours();
}

void CMagicStatic::ApplyColours()
{
    QPalette pal = palette();
    const QColor text = ToQColor(MagicStaticTextColour(m_colBackground, m_colText, isEnabled()));
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Window, ToQColor(m_colBackground));
        pal.setColor(g, QPalette::WindowText, text);
    }
    setPalette(pal);
}

void CMagicStatic::changeEvent(QEvent* pEvent)
{
    QLabel::changeEvent(pEvent);
    if (pEvent->type() == QEvent::EnabledChange)
        ApplyColours();
}

// ---- CMagicTreeCtrl ----------------------------------------------------------------------

CMagicTreeCtrl::CMagicTreeCtrl(QWidget* pParent) : QTreeWidget(pParent)
{
    m_timerScroll.setInterval(75);
    connect(&m_timerScroll, &QTimer::timeout, this, &CMagicTreeCtrl::OnScrollTick);
    m_timerExpand.setSingleShot(true);
    m_timerExpand.setInterval(1000);
    connect(&m_timerExpand, &QTimer::timeout, this, [this] {
        QTreeWidgetItem* p = itemAt(m_ptMouse);
        if (p && p->childCount() > 0)
            p->setExpanded(true);
    });
}

int CMagicTreeCtrl::CheckState(const QTreeWidgetItem* pItem)
{
    switch (pItem->checkState(0)) {
    case Qt::Checked: return 2;
    case Qt::PartiallyChecked: return 3;
    default: return 1;
    }
}

void CMagicTreeCtrl::SetCheckState(QTreeWidgetItem* pItem, int nState)
{
    pItem->setCheckState(0, nState == 2 ? Qt::Checked : (nState == 3 ? Qt::PartiallyChecked : Qt::Unchecked));
}

void CMagicTreeCtrl::SetCheckStateRecursive(QTreeWidgetItem* pItem, int nState)
{
    if (!pItem)
        return;
    if (pItem != invisibleRootItem())
        SetCheckState(pItem, nState);
    for (int i = 0; i < pItem->childCount(); ++i)
        SetCheckStateRecursive(pItem->child(i), nState);
}

void CMagicTreeCtrl::CountCheckedLeaves(QTreeWidgetItem* pItem, int& nChecked, int& nUnchecked) const
{
    if (!pItem)
        pItem = invisibleRootItem();
    for (int i = 0; i < pItem->childCount(); ++i) {
        QTreeWidgetItem* p = pItem->child(i);
        if (p->childCount() == 0) {
            if (CheckState(p) == 2)
                ++nChecked;
            else
                ++nUnchecked;
        } else {
            CountCheckedLeaves(p, nChecked, nUnchecked);
        }
    }
}

int CMagicTreeCtrl::StateFromLeaves(QTreeWidgetItem* pItem) const
{
    int nChecked = 0;
    int nUnchecked = 0;
    CountCheckedLeaves(pItem, nChecked, nUnchecked);
    if (nChecked == 0)
        return 1;
    return nUnchecked > 0 ? 3 : 2;
}

void CMagicTreeCtrl::RefreshParentCheckStates(QTreeWidgetItem* pItem)
{
    if (!pItem)
        pItem = invisibleRootItem();
    for (int i = 0; i < pItem->childCount(); ++i)
        RefreshParentCheckStates(pItem->child(i));
    if (pItem != invisibleRootItem() && pItem->childCount() > 0)
        SetCheckState(pItem, StateFromLeaves(pItem));
}

void CMagicTreeCtrl::UpdateAncestors(QTreeWidgetItem* pItem)
{
    for (QTreeWidgetItem* p = pItem->parent(); p; p = p->parent())
        SetCheckState(p, StateFromLeaves(p));
}

void CMagicTreeCtrl::ToggleCheck(QTreeWidgetItem* pItem)
{
    SetCheckStateRecursive(pItem, CheckState(pItem) == 1 ? 2 : 1);
    UpdateAncestors(pItem);
    if (m_nCheckMessage != 0 && parentWidget()) {
        int nChecked = 0;
        int nUnchecked = 0;
        CountCheckedLeaves(nullptr, nChecked, nUnchecked);
        PostRegisteredMessage(parentWidget(), m_nCheckMessage, m_nNotifyParam,
                              static_cast<intptr_t>(nChecked) * 65536 + (nUnchecked & 0xFFFF));
    }
}

QRect CMagicTreeCtrl::CheckBoxRect(const QTreeWidgetItem* pItem) const
{
    const QModelIndex index = indexFromItem(pItem, 0);
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = visualRect(index);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    opt.index = index;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
}

void CMagicTreeCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    QTreeWidgetItem* p = itemAt(pt);
    if (pEvent->button() == Qt::LeftButton && p && m_bCheckBoxes && CheckBoxRect(p).contains(pt)) {
        // The second press of a double click is the double click, which is ignored.
        const bool bSecondOfDouble = p == m_pLastCheckPress && m_timerLastCheckPress.isValid() &&
                                     m_timerLastCheckPress.elapsed() < QApplication::doubleClickInterval();
        m_pLastCheckPress = bSecondOfDouble ? nullptr : p;
        m_timerLastCheckPress.start();
        if (!bSecondOfDouble)
            ToggleCheck(p);
        return;
    }
    setFocus();
    m_pPressed = (pEvent->button() == Qt::LeftButton) ? p : nullptr;
    m_ptPress = pt;
    QTreeWidget::mousePressEvent(pEvent);
}

void CMagicTreeCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    QTreeWidgetItem* p = itemAt(pt);
    if (p && m_bCheckBoxes && CheckBoxRect(p).contains(pt))
        return;  // a double click on a check box is ignored
    QTreeWidget::mouseDoubleClickEvent(pEvent);
}

void CMagicTreeCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    m_ptMouse = pEvent->position().toPoint();
    if (!m_pDragged && m_pPressed && m_nDropMessage != 0 && (pEvent->buttons() & Qt::LeftButton) &&
        (m_ptMouse - m_ptPress).manhattanLength() >= QApplication::startDragDistance() &&
        m_pPressed->childCount() == 0) {
        m_pDragged = m_pPressed;
        setCurrentItem(m_pDragged);
        grabMouse();
        m_nScrollTicks = 0;
        m_timerScroll.start();
    }
    if (!m_pDragged) {
        QTreeWidget::mouseMoveEvent(pEvent);
        return;
    }
    QTreeWidgetItem* pTarget = itemAt(m_ptMouse);
    if (pTarget != m_pDropTarget) {
        m_pDropTarget = pTarget;
        if (pTarget)
            setCurrentItem(pTarget, 0, QItemSelectionModel::NoUpdate);
    }
    if (pTarget && pTarget->childCount() > 0)
        m_timerExpand.start();
}

void CMagicTreeCtrl::OnScrollTick()
{
    ++m_nScrollTicks;
    const int y = m_ptMouse.y();
    const int nBottom = viewport()->height();
    auto every = [](int s) { return s >= 6 ? 1 : 6 - s; };
    if (y < 10) {
        const int s = (0 - y + 10) / 20;
        if (m_nScrollTicks % every(s) == 0) {
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            m_pDropTarget = itemAt(QPoint(1, 1));
        }
    } else if (y > nBottom - 10) {
        const int s = (y - nBottom + 10) / 20;
        if (m_nScrollTicks % every(s) == 0) {
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            m_pDropTarget = itemAt(QPoint(1, nBottom - 2));
        }
    }
}

void CMagicTreeCtrl::EndDrag()
{
    releaseMouse();
    m_timerScroll.stop();
    m_timerExpand.stop();
    m_pDragged = nullptr;
    m_pDropTarget = nullptr;
    m_pPressed = nullptr;
}

void CMagicTreeCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (!m_pDragged) {
        m_pPressed = nullptr;
        QTreeWidget::mouseReleaseEvent(pEvent);
        return;
    }
    QTreeWidgetItem* pDragged = m_pDragged;
    QTreeWidgetItem* pTarget = itemAt(pEvent->position().toPoint());
    EndDrag();
    if (pTarget && pTarget != pDragged && pTarget->childCount() == 0 && m_pDropOwner) {
        TreeDropRecord record{pDragged, pTarget};
        PostRegisteredMessage(m_pDropOwner, m_nDropMessage, 0, 0, QVariant::fromValue(record));
    }
}

void CMagicTreeCtrl::keyPressEvent(QKeyEvent* pEvent)
{
    if (m_pDragged && pEvent->key() == Qt::Key_Escape) {
        EndDrag();  // cancelled: no message
        return;
    }
    QTreeWidget::keyPressEvent(pEvent);
}
