#include "rig/audio/widgets/SelectSoundcard.h"

#include "rig/audio/SoundcardChoice.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "station/core/RegisteredMessage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace {

// The default device first (empty name), then the devices; the stored name is chosen,
// and kept as an entry of its own when its device is absent now.
void Fill(QComboBox* pCombo, const QStringList& astrNames, const QString& strChosen)
{
    pCombo->addItem(QStringLiteral("Default"), QString());
    for (const QString& strName : astrNames)
        pCombo->addItem(strName, strName);
    int nAt = pCombo->findData(strChosen);
    if (nAt < 0) {
        pCombo->addItem(strChosen + QStringLiteral(" (not present)"), strChosen);
        nAt = pCombo->count() - 1;
    }
    pCombo->setCurrentIndex(nAt);
}

}  // namespace

CSelectSoundcard::CSelectSoundcard(QObject* pNotify, QWidget* pParent) : QDialog(pParent), m_pNotify(pNotify)
{
    setObjectName("SelectSoundcard");
    setWindowTitle("Select Soundcard");
    setModal(true);
    auto* pLayout = new QFormLayout(this);
    m_pInput = new QComboBox(this);
    m_pInput->setObjectName("InputCombo");
    Fill(m_pInput, SoundcardChoice::InputNames(), SoundcardChoice::InputName());
    m_pOutput = new QComboBox(this);
    m_pOutput->setObjectName("OutputCombo");
    Fill(m_pOutput, SoundcardChoice::OutputNames(), SoundcardChoice::OutputName());
    pLayout->addRow("Input:", m_pInput);
    pLayout->addRow("Output:", m_pOutput);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addRow(pButtons);
}

void CSelectSoundcard::accept()
{
    SoundcardChoice::StoreNames(m_pInput->currentData().toString(), m_pOutput->currentData().toString());
    QDialog::accept();
    if (m_pNotify)
        SendRegisteredMessage(m_pNotify, RigMessage::nMsgNewSettings);
}
