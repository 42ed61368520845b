#pragma once

// The radio panel's built-in layout table: which controls move and grow by quarters of
// the space the view gains over its designed size. Rule codes, applied to the growth g
// (width growth for width and x, height growth for height and y):
//   0 none, 1 + g / 4, 2 + g / 2, 3 + (3 x g) / 4, 4 + g.

#include <vector>

struct FormViewEntry {
    int nId;
    int nWidthRule;
    int nHeightRule;
    int nXRule;
    int nYRule;
};

// The 78 entries in table order.
const std::vector<FormViewEntry>& FormViewLayoutTable();
int FormViewRuleChange(int nRule, int g);
