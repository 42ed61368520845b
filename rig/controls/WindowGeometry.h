#pragma once

// A dialog's remembered window rectangle in the option store.
//
// Value name: "Window Geometry %08X %08X" (template id, geometry variant, upper-case hex),
// or "Window Geometry %08X" when the variant is -1.
// Value: one integer-array option (OptionArrays.h), five decimal numbers joined by ","
// without blanks: left, right, top, bottom of the window rectangle in screen coordinates
// (right and bottom exclusive), then 0; the fifth number is ignored when read.
// Example: template 131, variant 0 -> "Window Geometry 00000083 00000000" = "412,1020,208,640,0".

#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

QString GeometryValueName(uint32_t nTemplateId, int32_t nVariant);
QString FormatGeometryText(const QRect& rcWindow);

// What a restore does with the stored text.
struct GeometryRestore {
    enum class Action {
        Centre,  // absent or malformed text: centre over the owner
        Keep,    // a stored rectangle that is empty or off the main window and screens
        Place,   // take rcWindow (position, and size when the dialog is resizable)
    };
    Action eAction = Action::Centre;
    QRect rcWindow;
};

// Exactly five integers are needed, else Centre. A number equal to -1 keeps that edge of
// the current rectangle. The result is placed when its width and height are positive,
// it overlaps the main window by at least 20 x 20 pixels (no main window: no overlap)
// and it overlaps one of the screens present by at least 20 x 20 pixels, so a window
// saved on a screen that has since gone never comes back out of sight. A resizable
// dialog takes position and size (each raised to 0 when negative); any other dialog
// takes the position (raised to 0 when negative) and keeps its current size.
GeometryRestore ResolveGeometry(const QString& strText, const QRect& rcCurrent, bool bResizable,
                                const std::optional<QRect>& rcMainWindow, const QList<QRect>& arcScreens);

// True when two rectangles share at least 20 x 20 pixels.
bool OverlapsEnough(const QRect& a, const QRect& b);
