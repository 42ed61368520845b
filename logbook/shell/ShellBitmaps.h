#pragma once

// The logbook shell's pictures, known by their resource numbers: 120 and 121 the picture
// on the empty MDI area (on white, which is drawn transparent), 125 the splash picture
// (650 x 470, light lower part for the black version lines). They are drawn once per call
// as the program's own artwork.

#include <QPixmap>

namespace ShellBitmap {
constexpr int Background = 120;
constexpr int MdiBackground = 121;
constexpr int Splash = 125;
}  // namespace ShellBitmap

// The picture of the resource number; a null pixmap for any other number.
QPixmap LoadShellBitmap(int nId);
