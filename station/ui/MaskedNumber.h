#pragma once

// The number behaviour of the masked edit box: a mask of "#" (a digit place) and
// "\x" (the literal x), a prompt symbol for empty places, and the normalisation that runs
// when the box loses the focus or the caret crosses the decimal point: the whole part is
// right-aligned with leading zeros turned into prompt symbols, empty decimal places are
// filled with the fill character. With the mask "##\.####", prompt "_", fill "0":
// typing 5 gives "_5.0000", 12.5 gives "12.5000", 0.25 gives "__.2500".

#include <QString>
#include <vector>

class CMaskedNumber {
public:
    CMaskedNumber(const QString& strMask, QChar cPrompt, QChar cFill);

    // The window text of input data (the places only, prompt symbols where empty).
    QString WindowText(const QString& strInputData) const;
    // The input data of a window text.
    QString InputData(const QString& strWindowText) const;
    // The normalised input data; the input data itself when it needs nothing.
    QString Normalise(const QString& strInputData) const;
    // The number of places.
    int Places() const { return static_cast<int>(m_abLiteral.size()) - m_nLiterals; }

private:
    QString m_strLayout;         // the window layout: literals, and the prompt at places
    std::vector<bool> m_abLiteral;
    int m_nLiterals = 0;
    QChar m_cPrompt;
    QChar m_cFill;
};
