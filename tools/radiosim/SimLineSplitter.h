#pragma once

// Splits the bytes a controller writes to a line-based radio into commands: one byte ends a
// command, another (the other half of CR LF) is dropped wherever it stands. A command keeps
// at most its first 256 bytes (the rest is dropped until its end); an empty one (a bare
// line end) is passed over.

#include <QByteArray>
#include <QList>

class CSimLineSplitter {
public:
    CSimLineSplitter(char chEnd, char chDropped) : m_chEnd(chEnd), m_chDropped(chDropped) {}

    // The commands these bytes complete, in order, without their line end.
    QList<QByteArray> Push(const QByteArray& abyBytes);
    // Forgets a half-received command.
    void Reset() { m_abyLine.clear(); }

private:
    static constexpr int kMaxLineLength = 256;

    char m_chEnd;
    char m_chDropped;
    QByteArray m_abyLine;
};
