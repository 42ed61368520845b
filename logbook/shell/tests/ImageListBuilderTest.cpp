// Image lists built from the shell's bitmaps.

#include "logbook/shell/ImageListBuilder.h"
#include "logbook/shell/ShellBitmaps.h"

#include <QBitmap>
#include <QImage>
#include <gtest/gtest.h>

TEST(ImageListBuilder, EachBitmapGivesTwoMaskedImagesOfTheFirstsSize)
{
    const struct {
        std::vector<unsigned int> anIds;
        size_t nImages;
    } aCases[] = {
        {{}, 0},
        {{ShellBitmap::MdiBackground}, 2},
        {{ShellBitmap::MdiBackground, ShellBitmap::Splash}, 4},
        {{ShellBitmap::MdiBackground, 9999, ShellBitmap::Background}, 4},
        {{9999, ShellBitmap::MdiBackground}, 0},
    };
    const QSize sizeFirst = LoadShellBitmap(ShellBitmap::MdiBackground).size();
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.anIds.size());
        CImageListBuilder builder;
        for (const unsigned int nId : c.anIds)
            builder.AddBitmap(nId);
        const std::vector<QPixmap> aImages = builder.Create(Qt::white);
        ASSERT_EQ(aImages.size(), c.nImages);
        for (const QPixmap& image : aImages)
            EXPECT_EQ(image.size(), sizeFirst);
        // The white corner of the background picture is masked out.
        if (!aImages.empty()) {
            EXPECT_EQ(aImages[0].toImage().pixelColor(0, 0).alpha(), 0);
        }
        for (size_t k = 0; k + 1 < aImages.size(); k += 2)
            EXPECT_EQ(aImages[k].toImage(), aImages[k + 1].toImage());
    }
}
