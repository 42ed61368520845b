#pragma once

// The masked entry field for frequencies and other fixed-format numbers, over
// CMaskEditLogic: typing overwrites digit positions, "." jumps to the next group,
// backspace clears one position, and the field reformats when it loses the focus or
// after a "." or an arrow next to one (it posts itself "RegisteredMessage::nMsgUpdate").
// The line edit keeps the text vertically centred itself.

#include "rig/controls/ControlSettings.h"
#include "rig/controls/MaskEditLogic.h"

#include <QLineEdit>

class CMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CMaskEdit(QWidget* pParent = nullptr);

    void SetMask(const QString& strMask);
    void SetPromptSymbol(QChar chPrompt);
    QChar GetPromptSymbol() const { return m_logic.GetPromptSymbol(); }
    QString GetInputData() const { return m_logic.GetInputData(); }
    void SetInputData(const QString& strData);
    void SetFrequencyMode(bool bOn) { m_logic.m_bFrequencyMode = bOn; }
    void SetMultiplier(int64_t nMultiplier) { m_logic.m_nMultiplier = nMultiplier; }

    int64_t GetValue() const { return m_logic.GetValue(); }
    bool SetValue(int64_t nValue);
    bool Reformat();
    // "Microsoft Sans Serif" 10 point, not bold.
    void SetDefaultFont();
    // Background and text colours used while custom colours are on.
    void SetCustomColours(bool bOn, COLORREF colBack, COLORREF colText);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    void SyncFromLogic();
    void SyncSelectionToLogic();
    void PostUpdate();

    CMaskEditLogic m_logic;
};
