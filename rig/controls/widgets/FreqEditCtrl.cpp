#include "rig/controls/widgets/FreqEditCtrl.h"

#include "rig/controls/FrequencyText.h"

#include <QKeyEvent>

CFreqEditCtrl::CFreqEditCtrl(QWidget* pParent) : QLineEdit(pParent)
{
    // The value follows every change of the text.
    connect(this, &QLineEdit::textChanged, this, [this] { UpdateValue(); });
}

void CFreqEditCtrl::UpdateValue()
{
    const FrequencyEntry entry = ParseFrequencyEntry(text());
    m_bValid = entry.eStatus != FrequencyEntry::Status::Invalid;
    m_nHz = entry.eStatus == FrequencyEntry::Status::Valid ? entry.nHz : 0;
}

void CFreqEditCtrl::SetFrequency(uint64_t nHz)
{
    const QSignalBlocker block(this);
    setText(FormatFrequencyEntry(nHz, m_nDisplayForm));
    m_nHz = nHz;
    m_bValid = true;
}

void CFreqEditCtrl::keyPressEvent(QKeyEvent* pEvent)
{
    const QString strText = pEvent->text();
    if (strText.size() == 1 && strText[0].isPrint()) {
        const QChar ch = strText[0];
        if (!(ch.isDigit() && ch.unicode() < 128) && ch != QLatin1Char('.'))
            return;  // only digits and "." are typed
    }
    QLineEdit::keyPressEvent(pEvent);
}
