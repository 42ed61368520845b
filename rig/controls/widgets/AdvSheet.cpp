#include "rig/controls/widgets/AdvSheet.h"

#include "rig/controls/ControlMessages.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/AdvCustomPages.h"
#include "station/core/RegisteredMessage.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

// ---- slider page ----------------------------------------------------------------------------

CAdvPageSliders::CAdvPageSliders(CAdvSheet* pSheet, int nPage, const QStringList& astrEntries)
    : QWidget(pSheet), m_pSheet(pSheet)
{
    m_astrEntries = astrEntries;
    m_nPage = nPage;
    auto* pLayout = new QHBoxLayout(this);
    QVBoxLayout* apColumn[2] = {new QVBoxLayout, new QVBoxLayout};
    pLayout->addLayout(apColumn[0]);
    pLayout->addLayout(apColumn[1]);
    for (int i = 0; i < 6; ++i) {
        m_apGroup[i] = new QGroupBox(this);
        auto* pBox = new QVBoxLayout(m_apGroup[i]);
        m_apValue[i] = new QLabel(m_apGroup[i]);
        m_apValue[i]->setAlignment(Qt::AlignCenter);
        m_apSlider[i] = new QSlider(Qt::Horizontal, m_apGroup[i]);
        pBox->addWidget(m_apValue[i]);
        pBox->addWidget(m_apSlider[i]);
        apColumn[i / 3]->addWidget(m_apGroup[i]);
        connect(m_apSlider[i], &QSlider::actionTriggered, this, [this, i](int) {
            const int nPos = m_apSlider[i]->sliderPosition();
            UpdateValueText(i, nPos);
            m_pSheet->PostUpdate(m_anRow[i], nPos);
        });
        connect(m_apSlider[i], &QSlider::sliderMoved, this, [this, i](int nPos) {
            UpdateValueText(i, nPos);
            m_pSheet->PostUpdate(m_anRow[i], nPos);
        });
    }
    for (const QString& strEntry : m_astrEntries) {
        const int nSlot = strEntry.left(1).toInt();
        if (nSlot >= 6 || !strEntry.at(0).isDigit())
            continue;
        const QString strName = strEntry.mid(2);
        int nRow = -1;
        for (int r = 0; r < pSheet->m_aRows.size(); ++r) {
            if (pSheet->m_aRows.at(r).m_strModel == pSheet->m_strModel && pSheet->m_aRows.at(r).m_strName == strName) {
                nRow = r;
                break;
            }
        }
        if (nRow < 0)
            continue;
        m_apGroup[nSlot]->setTitle(strName);
        m_anRow[nSlot] = nRow;
    }
}

void CAdvPageSliders::InitValues()
{
    CAdvSheet* pSheet = m_pSheet;
    for (int i = 0; i < 6; ++i) {
        if (m_anRow[i] < 0) {
            m_apGroup[i]->setVisible(false);
            continue;
        }
        const SliderDefinitionRow& row = pSheet->m_aRows.at(m_anRow[i]);
        const std::optional<int> value = pSheet->m_fnLastValue ? pSheet->m_fnLastValue(m_anRow[i]) : std::nullopt;
        if (!value)
            pSheet->RequestRefresh(m_anRow[i]);
        m_apSlider[i]->setRange(row.m_nMin, row.m_nMax);
        m_apSlider[i]->setValue(value.value_or(row.m_nMin));
        m_apSlider[i]->setPageStep(row.m_nMax - row.m_nMin < 10 ? 1 : (row.m_nMax - row.m_nMin) / 10);
        UpdateValueText(i, m_apSlider[i]->value());
    }
}

void CAdvPageSliders::UpdateValueText(int nSlot, int nPos)
{
    if (m_bRaw)
        m_apValue[nSlot]->setText(RawSliderText(nPos, m_apSlider[nSlot]->minimum(), m_apSlider[nSlot]->maximum()));
    else
        m_apValue[nSlot]->setText(m_pSheet->m_fnFormat ? m_pSheet->m_fnFormat(m_anRow[nSlot], nPos) : QString::number(nPos));
}

void CAdvPageSliders::SetSliderValue(int nRow, int nValue)
{
    for (int i = 0; i < 6; ++i) {
        if (m_anRow[i] == nRow) {
            m_apSlider[i]->setValue(nValue);
            UpdateValueText(i, m_apSlider[i]->value());
            return;
        }
    }
}

// ---- sheet ----------------------------------------------------------------------------------

CAdvSheet::CAdvSheet(const QString& strModel, QObject* pOwner, const QList<SliderDefinitionRow>& aRows,
                     std::function<std::optional<int>(int)> fnLastValue, std::function<QString(int, int)> fnFormat)
    : m_strModel(strModel), m_aRows(aRows), m_pOwner(pOwner), m_fnLastValue(std::move(fnLastValue)),
      m_fnFormat(std::move(fnFormat))
{
    setWindowTitle(QStringLiteral("Advanced Options"));
    m_bNav = RigOptions::ReadInt(QStringLiteral("CAdvSheet::m_bNav"), 1) == 1;
    m_bRaw = RigOptions::ReadInt(QStringLiteral("CAdvSheet::m_bRaw"), 0) == 1;
    m_nStartPage = RigOptions::ReadInt(QStringLiteral("Advanced Page"), 0);
    resize(520, 360);

    m_pNav = new QListWidget(this);
    m_pNav->setVisible(false);
    m_pTabs = new QTabWidget(this);
    m_pTabs->setGeometry(8, 8, 504, 344);

    QList<QStringList> aEntries;
    BuildSheetPages(m_aRows, m_strModel, m_astrTitles, aEntries, m_nAutomaticPages);
    for (int k = 0; k < aEntries.size(); ++k) {
        auto* pPage = new CAdvPageSliders(this, k, aEntries.at(k));
        m_apPages << pPage;
        m_pTabs->addTab(pPage, m_astrTitles.at(k));
    }
    auto* pCustomize = new QWidget(this);
    auto* pLayout = new QVBoxLayout(pCustomize);
    auto* pText = new QLabel(QStringLiteral("Define your own pages of sliders, show or hide the list of pages at the left, "
                                            "or switch between formatted values and plain numbers."),
                             pCustomize);
    pText->setWordWrap(true);
    pLayout->addWidget(pText);
    m_pDefine = new QPushButton(QStringLiteral("&Define page layouts"), pCustomize);
    m_pToggleNav = new QPushButton(QStringLiteral("&Toggle navigation window"), pCustomize);
    m_pToggleStyle = new QPushButton(QStringLiteral("Toggle display &style"), pCustomize);
    for (QPushButton* p : {m_pDefine, m_pToggleNav, m_pToggleStyle})
        pLayout->addWidget(p);
    pLayout->addStretch();
    m_pTabs->addTab(pCustomize, QStringLiteral("Customize"));
    connect(m_pDefine, &QPushButton::clicked, this, &CAdvSheet::DefinePageLayouts);
    connect(m_pToggleNav, &QPushButton::clicked, this, [this] { SetNavigation(!m_bNav); });
    connect(m_pToggleStyle, &QPushButton::clicked, this, [this] { SetRawMode(!m_bRaw); });

    // Navigation list: each page's title, its sliders (sorted) indented, then Customize.
    for (int p = 0; p < m_apPages.size(); ++p) {
        (new QListWidgetItem(m_astrTitles.at(p), m_pNav))->setData(Qt::UserRole, p);
        QStringList astrSorted = m_apPages.at(p)->m_astrEntries;
        std::sort(astrSorted.begin(), astrSorted.end(), SliderTextLess);
        for (const QString& s : astrSorted)
            (new QListWidgetItem(QStringLiteral("    ") + s.mid(2), m_pNav))->setData(Qt::UserRole, p);
    }
    const int nCustomize = static_cast<int>(m_apPages.size());
    for (const char* psz : {"Customize", "    Page layouts", "    Navigation window", "    Display style"})
        (new QListWidgetItem(QString::fromLatin1(psz), m_pNav))->setData(Qt::UserRole, nCustomize);
    connect(m_pNav, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* pItem) {
        if (pItem && pItem->data(Qt::UserRole).toInt() != m_pTabs->currentIndex())
            m_pTabs->setCurrentIndex(pItem->data(Qt::UserRole).toInt());
    });
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CAdvSheet::OnPageActivated);
}

void CAdvSheet::SetRadio(QObject* pFrame, QObject* pView)
{
    m_pFrame = pFrame;
    m_pView = pView;
}

void CAdvSheet::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    for (CAdvPageSliders* p : m_apPages)
        p->InitValues();
    if (m_nStartPage < 0 || m_nStartPage >= m_pTabs->count())
        m_nStartPage = 0;
    m_pTabs->setCurrentIndex(m_nStartPage);
    OnPageActivated(m_nStartPage);
    const bool bNav = m_bNav;
    m_bNav = false;
    SetNavigation(bNav);
    SetRawMode(m_bRaw);
}

void CAdvSheet::SetNavigation(bool bShown)
{
    if (bShown != m_bNav) {
        const int dx = bShown ? kNavWidth : -kNavWidth;
        QRect rc = geometry();
        int nLeft = rc.left() - dx;
        if (bShown && nLeft < 0)
            nLeft = 0;
        rc.setLeft(nLeft);
        rc.setWidth(geometry().width() + dx);
        setGeometry(rc);
        for (QWidget* p : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (p != m_pNav)
                p->move(p->pos() + QPoint(dx, 0));
        }
        if (bShown) {
            const QRect rcTabs = m_pTabs->geometry();
            m_pNav->setGeometry(rcTabs.left() - kNavWidth, rcTabs.top(), kNavWidth - 2 * (rcTabs.left() - kNavWidth),
                                rcTabs.height());
            m_pNav->show();
            m_pNav->setFocus();
        } else {
            m_pNav->hide();
        }
    }
    m_bNav = bShown;
    RigOptions::WriteInt(QStringLiteral("CAdvSheet::m_bNav"), bShown ? 1 : 0);
}

void CAdvSheet::SetRawMode(bool bRaw)
{
    m_bRaw = bRaw;
    for (CAdvPageSliders* p : m_apPages)
        p->m_bRaw = bRaw;
    RigOptions::WriteInt(QStringLiteral("CAdvSheet::m_bRaw"), bRaw ? 1 : 0);
    setWindowTitle(bRaw ? QStringLiteral("Advanced Options (Raw Mode)") : QStringLiteral("Advanced Options"));
}

void CAdvSheet::SetSliderValue(int nRow, int nValue)
{
    for (CAdvPageSliders* p : m_apPages)
        p->SetSliderValue(nRow, nValue);
}

void CAdvSheet::OnPageActivated(int nIndex)
{
    RigOptions::WriteInt(QStringLiteral("Advanced Page"), nIndex);
    for (int i = 0; i < m_pNav->count(); ++i) {
        if (m_pNav->item(i)->data(Qt::UserRole).toInt() == nIndex) {
            const QSignalBlocker block(m_pNav);
            m_pNav->setCurrentRow(i);
            m_pNav->scrollToItem(m_pNav->item(i), QAbstractItemView::PositionAtTop);
            break;
        }
    }
}

void CAdvSheet::PostUpdate(int nRow, int nValue)
{
    if (m_pView && nRow >= 0)
        PostRegisteredMessage(m_pView, ControlMessages::UpdateAdv(), static_cast<uintptr_t>(nValue), nRow);
}

void CAdvSheet::RequestRefresh(int nRow)
{
    if (!m_pFrame)
        return;
    SendRegisteredMessage(m_pFrame, ControlMessages::RefreshAdv(), 0, nRow);
    for (QObject* p : m_pFrame->findChildren<QObject*>())
        SendRegisteredMessage(p, ControlMessages::RefreshAdv(), 0, nRow);
}

void CAdvSheet::DefinePageLayouts()
{
    QStringList astrNames;
    for (const SliderDefinitionRow& r : m_aRows) {
        if (r.m_strModel == m_strModel && !astrNames.contains(r.m_strName))
            astrNames << r.m_strName;
    }
    std::sort(astrNames.begin(), astrNames.end(), SliderTextLess);
    astrNames.prepend(QString());
    CAdvSheetCustomise dlg(this, m_strModel, astrNames);
    if (dlg.exec() == QDialog::Accepted && m_pOwner)
        PostRegisteredMessage(m_pOwner, ControlMessages::RestartSheet(), 0, 0);
}

void CAdvSheet::closeEvent(QCloseEvent* pEvent)
{
    // Closing only hides the sheet; the owner keeps it until it rebuilds it.
    pEvent->ignore();
    hide();
}
