#include "rig/controls/FormViewLayout.h"

namespace {

std::vector<FormViewEntry> BuildTable()
{
    std::vector<FormViewEntry> a;
    a.push_back({1001, 4, 0, 0, 0});  // main frequency display
    a.push_back({1016, 2, 0, 0, 0});  // meters
    a.push_back({1020, 2, 0, 0, 0});
    a.push_back({1758, 2, 0, 2, 0});  // second frequency display
    a.push_back({1000, 4, 4, 0, 0});  // bands display
    // Option buttons and multi buttons, in this order.
    std::vector<int> anButtons{1022};
    for (int id = 1027; id <= 1035; ++id)
        anButtons.push_back(id);
    anButtons.push_back(1041);
    for (int id = 1047; id <= 1058; ++id)
        anButtons.push_back(id);
    anButtons.push_back(1064);
    anButtons.push_back(1065);
    for (int id = 1068; id <= 1072; ++id)
        anButtons.push_back(id);
    for (int id = 1074; id <= 1085; ++id)
        anButtons.push_back(id);
    for (int id = 1059; id <= 1063; ++id)
        anButtons.push_back(id);
    anButtons.push_back(1073);
    for (int id : anButtons)
        a.push_back({id, 0, 0, 4, 0});
    a.push_back({1098, 0, 0, 0, 4});  // the small button at the bottom-left corner
    // Status texts in six rows of four columns; the first id of a row is column 1.
    const int anRows[6][4] = {{1112, 1113, 1114, 1115}, {1120, 1121, 1122, 1123}, {1116, 1117, 1118, 1119},
                              {1124, 1125, 1126, 1127}, {1128, 1129, 1130, 1131}, {1132, 1133, 1134, 1135}};
    for (const auto& row : anRows)
        for (int c = 0; c < 4; ++c)
            a.push_back({row[c], 1, 0, c, 4});
    return a;
}

}  // namespace

const std::vector<FormViewEntry>& FormViewLayoutTable()
{
    static const std::vector<FormViewEntry> table = BuildTable();
    return table;
}

int FormViewRuleChange(int nRule, int g)
{
    switch (nRule) {
    case 1: return g / 4;
    case 2: return g / 2;
    case 3: return (3 * g) / 4;
    case 4: return g;
    default: return 0;
    }
}
