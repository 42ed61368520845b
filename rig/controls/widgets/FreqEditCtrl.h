#pragma once

// An entry field for a frequency in megahertz ("   14.074.000"). Typed characters are
// limited to digits and "."; the value (hertz, 64-bit) follows the text after every
// change, read with ParseFrequencyEntry, so no hertz digit is lost. A text that is not
// a frequency leaves the value 0 and IsValid() false.

#include <QLineEdit>
#include <cstdint>

class CFreqEditCtrl : public QLineEdit {
    Q_OBJECT
public:
    explicit CFreqEditCtrl(QWidget* pParent = nullptr);

    // 1: megahertz and kilohertz; any other value: megahertz, kilohertz and hertz.
    int m_nDisplayForm = 2;

    void SetFrequency(uint64_t nHz);
    uint64_t GetFrequency() const { return m_nHz; }
    // False while the text is not a frequency (an empty text is valid, 0).
    bool IsValid() const { return m_bValid; }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void UpdateValue();
    uint64_t m_nHz = 0;
    bool m_bValid = true;
};
