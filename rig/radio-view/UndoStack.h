#pragma once

// A stack of frequency changes {kind, frequency, mode}; a radio view keeps one for undo and
// one for redo.

#include <QList>
#include <cstdint>

class CUndoStack {
public:
    struct Entry {
        int nKind = 0;
        uint32_t nFrequency = 0;
        int nMode = 0;
    };
    void Push(uint32_t nFrequency, int nMode, int nKind = 0) { m_entries.append(Entry{nKind, nFrequency, nMode}); }
    bool Pop(Entry& entry)
    {
        if (m_entries.isEmpty())
            return false;
        entry = m_entries.takeLast();
        return true;
    }
    void Clear() { m_entries.clear(); }
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    const Entry& Top() const { return m_entries.last(); }

private:
    QList<Entry> m_entries;
};
