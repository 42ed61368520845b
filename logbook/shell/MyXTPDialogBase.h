#pragma once

// The resizable dialog base of the logbook's dialogs. It paints the dialog face,
// statics, buttons and scroll bars in the theme's panel colour, while edit fields and
// list boxes keep the system's colours. The panel colour is one for the whole program.

#include <QColor>
#include <QDialog>

class CMyXTPDialogBase : public QDialog {
    Q_OBJECT
public:
    explicit CMyXTPDialogBase(QWidget* pParent = nullptr);
    ~CMyXTPDialogBase() override;

    // The theme's panel colour (until one is set: the application palette's window colour).
    static QColor GetPanelColour();
    // Sets the panel colour for every dialog made afterwards.
    static void SetPanelColour(const QColor& clr);

protected:
    // Applies the panel colour to the face roles of this dialog's palette.
    void ApplyPanelColour();
};
