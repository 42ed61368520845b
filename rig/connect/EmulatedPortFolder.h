#pragma once

#include <QString>

// The folder of the emulated serial ports' links ("<runtime folder>/zelvane-ports", made
// 0700 for this user when absent): an outside program opens "<folder>/COM<n>", a link to
// the pseudo-terminal that the rig program serves. Empty when there is no usable folder.
QString EmulatedPortFolder();
