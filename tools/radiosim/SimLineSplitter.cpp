#include "tools/radiosim/SimLineSplitter.h"

QList<QByteArray> CSimLineSplitter::Push(const QByteArray& abyBytes)
{
    QList<QByteArray> lst;
    for (char ch : abyBytes) {
        if (ch == m_chDropped)
            continue;
        if (ch != m_chEnd) {
            if (m_abyLine.size() < kMaxLineLength)
                m_abyLine += ch;
            continue;
        }
        if (!m_abyLine.isEmpty())
            lst.append(m_abyLine);
        m_abyLine.clear();
    }
    return lst;
}
