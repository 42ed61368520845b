#include "station/ui/MaskedNumber.h"

#include <cstdlib>

CMaskedNumber::CMaskedNumber(const QString& strMask, QChar cPrompt, QChar cFill) : m_cPrompt(cPrompt), m_cFill(cFill)
{
    for (int i = 0; i < strMask.size(); ++i) {
        if (strMask[i] == '\\' && i + 1 < strMask.size()) {
            m_strLayout += strMask[++i];
            m_abLiteral.push_back(true);
            ++m_nLiterals;
        } else {
            m_strLayout += cPrompt;
            m_abLiteral.push_back(false);
        }
    }
}

QString CMaskedNumber::WindowText(const QString& strInputData) const
{
    QString s = m_strLayout;
    int k = 0;
    for (int i = 0; i < s.size(); ++i)
        if (!m_abLiteral[static_cast<size_t>(i)])
            s[i] = k < strInputData.size() ? strInputData[k++] : m_cPrompt;
    return s;
}

QString CMaskedNumber::InputData(const QString& strWindowText) const
{
    QString s;
    for (int i = 0; i < m_strLayout.size(); ++i)
        if (!m_abLiteral[static_cast<size_t>(i)])
            s += i < strWindowText.size() ? strWindowText[i] : m_cPrompt;
    return s;
}

QString CMaskedNumber::Normalise(const QString& strInputData) const
{
    QString A = strInputData;
    if (!A.contains(m_cPrompt))
        return A;
    const QString W = WindowText(A);
    const int e = W.indexOf('.');
    const QString P = e < 0 ? QString() : W.left(e);
    if (P.contains(m_cPrompt)) {
        QString R = A.left(e);
        R.replace(m_cPrompt, ' ');
        const long N = std::strtol(R.trimmed().toLatin1().constData(), nullptr, 10);
        const QString strWhole = QString::number(N < 0 ? 0 : N).rightJustified(e, '0').right(e);
        A.replace(0, e, strWhole);
    }
    A.replace(m_cPrompt, m_cFill);
    for (int i = 0; i < A.size() && A[i] == '0'; ++i)
        A[i] = m_cPrompt;
    return A;
}
