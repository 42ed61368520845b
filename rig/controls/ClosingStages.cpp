#include "rig/controls/ClosingStages.h"

namespace ClosingStages {

QString Label(int nStage)
{
    static const char* apszLabels[kCount] = {"DDE Server",    "LDG Electronics", "Satellites",     "Audio Grabber",
                                             "WinKey",        "Quick Save",      "Emulated Ports", "IP Server",
                                             "COM Port",      "Web page updates", "Voice",         "Radio Display",
                                             "Logbook"};
    if (nStage < 0 || nStage >= kCount)
        return QString();
    return QString::fromLatin1(apszLabels[nStage]);
}

}  // namespace ClosingStages
