#include "station/gui/ComboFill.h"
#include "station/gui/TransparentBitmap.h"
#include "station/gui/WindowClassName.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

TEST(ComboFill, FitComboDropWidthFillsSelectsAndSizes)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText("Current text");
    const QFontMetrics metrics(combo.font());
    const int nCurrent = metrics.horizontalAdvance("Current text");
    const QStringList astrTexts = {"20m", "A much longer entry text", "40m"};
    FitComboDropWidth(combo, astrTexts);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), "A much longer entry text");
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.view()->minimumWidth(), nCurrent + metrics.horizontalAdvance("A much longer entry text") + 30);

    FitComboDropWidth(combo, {"only"});  // refilling replaces the old entries
    EXPECT_EQ(combo.count(), 1);
}

TEST(ComboFill, ItemDataAndSelection)
{
    QComboBox combo;
    EXPECT_EQ(GetComboSelectedItemData(combo), 0xFFFFFFFFu);
    FillComboWithItemData(combo, {"CW", "SSB", "FT8"}, {3, 1, 0xFFFFFFF0u});
    EXPECT_EQ(GetComboSelectedItemData(combo), 3u);
    SelectComboBoxString(combo, "FT8");
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(GetComboSelectedItemData(combo), 0xFFFFFFF0u);
    SelectComboBoxString(combo, "ssb");  // exact only: nothing changes
    EXPECT_EQ(combo.currentIndex(), 2);
    SelectComboBoxString(combo, "SS");
    EXPECT_EQ(combo.currentIndex(), 2);
    SelectComboBoxString(combo, "SSB");
    EXPECT_EQ(GetComboSelectedItemData(combo), 1u);
}

TEST(ComboFill, FillComboListMeasuresInTheGivenFont)
{
    QComboBox combo;
    QFont font = QApplication::font();
    font.setPointSize(font.pointSize() * 3);
    FillComboList(combo, &font, {"Short", "Rather longer"});
    EXPECT_EQ(combo.view()->minimumWidth(), QFontMetrics(font).horizontalAdvance("Rather longer") + 30);
    EXPECT_EQ(combo.currentIndex(), 0);
    FillComboList(combo, nullptr, {"Short", "Rather longer"});
    EXPECT_EQ(combo.view()->minimumWidth(), QFontMetrics(QApplication::font()).horizontalAdvance("Rather longer") + 30);
}

TEST(ComboFill, CallTextGetter)
{
    QString strResult;
    QLineEdit edit("DL1ABC");
    EXPECT_EQ(CallTextGetter(edit, strResult), "DL1ABC");
    QPushButton button("&Log");
    EXPECT_EQ(CallTextGetter(button, strResult), "&Log");
    QComboBox combo;
    combo.addItems({"a", "b"});
    combo.setCurrentIndex(1);
    EXPECT_EQ(CallTextGetter(combo, strResult), "b");
    QTextEdit text;
    text.setPlainText("line");
    CallTextGetter(text, strResult);
    EXPECT_EQ(strResult, "line");
}

TEST(WindowClassName, KindsOfControls)
{
    QPushButton button;
    QLineEdit edit;
    QComboBox combo;
    QLabel label;
    QWidget plain;
    EXPECT_EQ(GetWindowClassNameLower(&button), "button");
    EXPECT_EQ(GetWindowClassNameLower(&edit), "edit");
    EXPECT_EQ(GetWindowClassNameLower(&combo), "combobox");
    EXPECT_EQ(GetWindowClassNameLower(&label), "static");
    EXPECT_EQ(GetWindowClassNameLower(&plain), "qwidget");
    EXPECT_EQ(GetWindowClassNameLower(nullptr), "");
}

TEST(TransparentBitmap, KeepsTheTargetWhereTheBitmapIsTransparent)
{
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(Qt::blue);
    QImage bitmap(2, 2, QImage::Format_RGB32);
    bitmap.fill(Qt::magenta);
    bitmap.setPixel(0, 0, qRgb(255, 0, 0));
    bitmap.setPixel(1, 1, qRgb(254, 0, 255));  // close to the transparent colour, but not it
    const QImage original = bitmap;
    {
        QPainter dc(&target);
        DrawTransparentBitmap(dc, bitmap, 1, 2, Qt::magenta);
    }
    EXPECT_EQ(target.pixel(1, 2), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(2, 2), QColor(Qt::blue).rgb());
    EXPECT_EQ(target.pixel(1, 3), QColor(Qt::blue).rgb());
    EXPECT_EQ(target.pixel(2, 3), qRgb(254, 0, 255));
    EXPECT_EQ(target.pixel(0, 0), QColor(Qt::blue).rgb());
    EXPECT_EQ(bitmap, original);
}
