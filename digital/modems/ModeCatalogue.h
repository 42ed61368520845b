#pragma once

// The modes the library offers, in catalogue order, each with the module that builds its
// modem. Adding a mode is one row here and one CModem subclass.

#include <QString>
#include <functional>
#include <memory>
#include <span>

#include "digital/modems/Modem.h"

struct ModeEntry {
    int nValue;             // the mode value the program stores and compares
    const char* pszName;
    const char* pszGroup;
    const char* pszTooltip;
    const char* pszSpeech;  // how the mode name is spoken
    const char* pszAdif;    // ADIF mode name
    bool bCanAuto;          // receive can follow a signal by itself (AFC)
    bool bCanBackspace;     // the mode can send a backspace
    std::unique_ptr<CModem> (*pfnCreate)();
};

namespace ModeCatalogue {

std::span<const ModeEntry> Entries();
// The entry with this mode value, or null.
const ModeEntry* Find(int nValue);
// The catalogue index of a mode value, or -1.
int IndexOf(int nValue);

}  // namespace ModeCatalogue
