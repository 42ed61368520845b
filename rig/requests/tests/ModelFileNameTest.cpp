// A model name as a file-name part cannot leave the folder it is meant for.

#include "rig/requests/ModelFileName.h"

#include <gtest/gtest.h>

TEST(ModelFileName, PathCharactersAreNeutralised)
{
    struct Case {
        const char* pszModel;
        const char* pszPart;
    };
    const Case aCases[] = {
        {"IC-7300", "IC-7300"},
        {"TS-480: Demo", "TS-480: Demo"},
        {"TT-OMNI VII (Radio)", "TT-OMNI VII (Radio)"},
        {"DXS-R8 or R9", "DXS-R8 or R9"},
        {"../../etc/passwd", ".__.__etc_passwd"},
        {"..\\..\\Windows", ".__.__Windows"},
        {"a/b", "a_b"},
        {"...", "._."},
        {"..", "._"},
        {".", "_"},
        {"", "_"},
        {"  ", "_"},
        {"x\ny", "x_y"},
    };
    for (const Case& c : aCases) {
        const QString strPart = SafeModelFileName(c.pszModel);
        EXPECT_EQ(strPart.toStdString(), c.pszPart) << c.pszModel;
        EXPECT_FALSE(strPart.contains(u'/'));
        EXPECT_FALSE(strPart.contains(u'\\'));
        EXPECT_FALSE(strPart.contains(QStringLiteral("..")));
    }
}
