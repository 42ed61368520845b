#pragma once

// Turns a list of the shell's bitmaps (by resource number, ShellBitmaps.h) into one image
// list: every bitmap appears twice, masked with the transparent colour (bitmap k gives
// images 2k and 2k+1). All images take the size of the first bitmap.

#include <QColor>
#include <QPixmap>
#include <vector>

class CImageListBuilder {
public:
    CImageListBuilder() = default;

    void AddBitmap(unsigned int nId) { m_anIds.push_back(nId); }
    // The image list; empty when no bitmap was added or the first cannot be loaded.
    // A later bitmap that cannot be loaded adds no images.
    std::vector<QPixmap> Create(const QColor& clrTransparent) const;

private:
    std::vector<unsigned int> m_anIds;
};
