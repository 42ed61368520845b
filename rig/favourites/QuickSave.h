#pragma once

// The quick saves: frequencies the user stored with one click, each with its mode, kept
// as two integer lists of equal length in the option store ("CQuickSave::m_anFreq" in
// hertz and "CQuickSave::m_anMode", rig/controls/OptionArrays.h).

#include <QList>

struct CQuickSave {
    QList<int> m_anFreq;
    QList<int> m_anMode;

    // Reads both lists; when their lengths differ the longer one is cut to the shorter,
    // so entry i is always a frequency with its mode.
    void Load();
    void Save() const;
    bool IsEmpty() const { return m_anFreq.isEmpty(); }
    int Count() const { return static_cast<int>(m_anFreq.size()); }
    // Removes the entries at those indexes (any order, repeats and indexes out of range
    // ignored).
    void Erase(QList<int> anIndexes);
    void EraseAll();
};
