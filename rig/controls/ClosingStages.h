#pragma once

// The stages of the rig program's shutdown as the "Closing..." dialog shows them: stage
// numbers 0 to 12 with their labels; the progress bar runs from 0 to 13 and stands at
// stage + 1.

#include <QString>

namespace ClosingStages {
constexpr int kCount = 13;
// The label of a stage, or a null text for a number outside 0 to 12.
QString Label(int nStage);
}  // namespace ClosingStages
