#include "station/core/IfcException.h"

#include <gtest/gtest.h>

TEST(IfcException, FileExceptionTextsByCause)
{
    struct Case {
        int nCause;
        const char* pszText;
    };
    const Case aCases[] = {
        {0, "No error occurred."},
        {2, "\"C:/x.txt\" not found."},
        {5, "Access to \"C:/x.txt\" was denied."},
        {14, "Attempted to access \"C:/x.txt\" past its end."},
        {15, ""},
        {-1, ""},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(ifc::CIfcFileException("C:/x.txt", c.nCause, 0).GetMessageText(), QString(c.pszText)) << c.nCause;
}

TEST(IfcException, OsErrorToCauseTable)
{
    const std::pair<int, int> aCases[] = {{0, 0}, {2, 2}, {107, 2}, {267, 3}, {183, 5}, {32, 11},
                                          {39, 13}, {112, 13}, {38, 14}, {9999, 1}, {1, 1}};
    for (auto [nError, nCause] : aCases)
        EXPECT_EQ(ifc::OsErrorToCause(nError), nCause) << nError;
}

TEST(IfcException, ThrowersCarryTheirTexts)
{
    try {
        ifc::ThrowSimpleExceptionFmt("List index out of bounds (%d).", 7);
    } catch (const ifc::CIfcException& e) {
        EXPECT_EQ(e.GetMessageText(), "List index out of bounds (7).");
    }
    const QString strName = "Callsign";
    try {
        ifc::ThrowRegistryExceptionFmt("Invalid data type for \"%s\".", &strName);
    } catch (const ifc::CIfcRegistryException& e) {
        EXPECT_EQ(e.GetMessageText(), "Invalid data type for \"Callsign\".");
    }
    try {
        ifc::ThrowMemoryException();
    } catch (const ifc::CIfcSimpleException& e) {
        EXPECT_EQ(e.GetMessageText(), "Out of memory.");
    }
}

TEST(IfcException, GetErrorMessageTruncatesAndTerminates)
{
    const ifc::CIfcSimpleException e("Stream read error.");
    char16_t szBuffer[7] = {};
    unsigned int nHelp = 99;
    ASSERT_TRUE(e.GetErrorMessage(szBuffer, 7, &nHelp));
    EXPECT_EQ(QString::fromUtf16(szBuffer), "Stream");
    EXPECT_EQ(nHelp, 0u);
    EXPECT_FALSE(e.GetErrorMessage(szBuffer, 0));
    EXPECT_FALSE(e.GetErrorMessage(nullptr, 5));
}
