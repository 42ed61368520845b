#include "station/core/MyDateTime.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(MyDateTime, InvalidValuesGiveFixedTexts)
{
    const QDateTime dtInvalid;
    EXPECT_EQ(FormatDateTimeLocal(dtInvalid), "invalid date-time");
    EXPECT_EQ(FormatDateLocal(dtInvalid), "invalid date");
    EXPECT_EQ(FormatTimeLocal(dtInvalid), "invalid time");
    EXPECT_EQ(FormatDateLocal(std::time_t(-1)), "invalid date");
    EXPECT_EQ(FormatDateLocal(std::time_t(40000000000)), "invalid date");
    EXPECT_EQ(CMyDateTime().m_dtValue, 0.0);
}

TEST(MyDateTime, ValidValuesUseTheUserLocale)
{
    const QDateTime dtValue(QDate(2024, 3, 9), QTime(17, 5, 42));
    const QLocale locale = QLocale::system();
    const QString strDate = locale.toString(dtValue.date(), QLocale::ShortFormat);
    EXPECT_EQ(FormatDateLocal(dtValue), strDate);
    const QString strTime = FormatTimeLocal(dtValue);
    EXPECT_TRUE(strTime.contains("42")) << strTime.toStdString();  // seconds are shown
    EXPECT_TRUE(strTime.contains("05")) << strTime.toStdString();
    EXPECT_EQ(FormatDateTimeLocal(dtValue), strDate + " " + strTime);

    const std::time_t tMoment = 1700000000;
    EXPECT_EQ(FormatDateLocal(tMoment),
              locale.toString(QDateTime::fromSecsSinceEpoch(tMoment, Qt::LocalTime).date(), QLocale::ShortFormat));
    EXPECT_NE(FormatNowLocal(), "invalid date-time");
}
