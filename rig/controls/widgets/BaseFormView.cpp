#include "rig/controls/widgets/BaseFormView.h"

#include "rig/controls/widgets/BaseDialog.h"

#include <algorithm>

CBaseFormView::CBaseFormView(QWidget* pParent) : QWidget(pParent)
{
}

QWidget* CBaseFormView::Control(int nId) const
{
    for (QWidget* p : findChildren<QWidget*>()) {
        if (p->property("zlvControlId").isValid() && CBaseDialog::ControlId(p) == nId)
            return p;
    }
    return nullptr;
}

void CBaseFormView::RecordLayout()
{
    m_sizeDesigned = size();
    m_aEntries.clear();
    for (const FormViewEntry& e : FormViewLayoutTable()) {
        const QWidget* p = Control(e.nId);
        m_aEntries.push_back({e, p ? QRect(p->parentWidget()->mapTo(this, p->pos()), p->size()) : QRect()});
    }
}

void CBaseFormView::RepositionControls()
{
    const int gh = std::max(0, height() - m_sizeDesigned.height());
    const int gw = std::max(0, width() - m_sizeDesigned.width());
    for (const Entry& e : m_aEntries) {
        QWidget* p = Control(e.rule.nId);
        if (!p)
            continue;
        if (e.rule.nWidthRule != 0 || e.rule.nHeightRule != 0)
            p->resize(e.rc.width() + FormViewRuleChange(e.rule.nWidthRule, gw),
                      e.rc.height() + FormViewRuleChange(e.rule.nHeightRule, gh));
        if (e.rule.nXRule != 0 || e.rule.nYRule != 0) {
            const QPoint pt(e.rc.left() + FormViewRuleChange(e.rule.nXRule, gw),
                            e.rc.top() + FormViewRuleChange(e.rule.nYRule, gh));
            p->move(p->parentWidget()->mapFrom(this, pt));
        }
    }
    update();
}

void CBaseFormView::SetFullWidth(int nId)
{
    for (Entry& e : m_aEntries) {
        if (e.rule.nId == nId)
            e.rule = {nId, 4, 0, 0, 0};
    }
}

void CBaseFormView::ExtendBandsDisplay(int nPixels)
{
    for (Entry& e : m_aEntries) {
        if (e.rule.nId == 1000)
            e.rc.setBottom(e.rc.bottom() + nPixels);
    }
}
