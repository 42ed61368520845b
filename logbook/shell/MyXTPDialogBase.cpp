#include "logbook/shell/MyXTPDialogBase.h"

#include <QApplication>
#include <QPalette>

namespace {

QColor& PanelColour()
{
    static QColor clr;
    return clr;
}

}  // namespace

CMyXTPDialogBase::CMyXTPDialogBase(QWidget* pParent) : QDialog(pParent)
{
    setSizeGripEnabled(true);
    ApplyPanelColour();
}

CMyXTPDialogBase::~CMyXTPDialogBase() = default;

QColor CMyXTPDialogBase::GetPanelColour()
{
    const QColor& clr = PanelColour();
    return clr.isValid() ? clr : QApplication::palette().color(QPalette::Window);
}

void CMyXTPDialogBase::SetPanelColour(const QColor& clr)
{
    PanelColour() = clr;
}

void CMyXTPDialogBase::ApplyPanelColour()
{
    // The face of the dialog and of its statics and buttons; Base (edits, lists) is left
    // to the system.
    const QColor clr = GetPanelColour();
    QPalette palette = this->palette();
    for (const QPalette::ColorGroup eGroup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(eGroup, QPalette::Window, clr);
        palette.setColor(eGroup, QPalette::Button, clr);
    }
    setPalette(palette);
    setAutoFillBackground(true);
}
