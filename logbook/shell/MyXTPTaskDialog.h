#pragma once

// The logbook's message and question boxes: an icon, a window title, an optional main
// instruction, the content, an optional collapsible details area and the common buttons,
// with presets for errors, warnings, information, yes/no questions and the delete
// confirmation, and an optional bar that runs down to the moment the box closes itself.
// Objects live on the caller's stack: construct, call one preset (or set the texts),
// call Show where the preset does not show, read the button pressed.

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

class CMyXTPTaskDialog : public QDialog {
    Q_OBJECT
public:
    // The ids of the buttons as Show returns them.
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int IDYES = 6;
    static constexpr int IDNO = 7;

    enum class Icon { None, Warning, Error, Information };
    // Common buttons, combinable.
    enum Button { ButtonOk = 1, ButtonYes = 2, ButtonNo = 4, ButtonCancel = 8 };

    explicit CMyXTPTaskDialog(QWidget* pParentWnd);
    ~CMyXTPTaskDialog() override;

    int m_nEntries = 0;               // entries the delete confirmation speaks of
    QWidget* m_pParentWnd = nullptr;  // the owner; its caption titles the delete confirmation
    bool m_bTimeout = false;          // shows the time-out bar and closes the box at its end
    int m_nProgressMin = 0;           // low end of the bar
    int m_nTimeoutMs = 0;             // high end of the bar: milliseconds until the box closes
    int m_nProgressPos = 0;           // first position of the bar

    int ShowError(const QString& strTitle, const QString& strContent);
    void ShowErrorDetails(const QString& strTitle, const QString& strInstruction, const QString& strDetails);
    void ShowErrorWithList(const QString& strTitle, const QString& strInstruction, const QString& strDetails,
                           const QStringList& astrEntries);
    int ShowWarning(const QString& strTitle, const QString& strContent);
    int ShowInfo(const QString& strTitle, const QString& strContent);
    int ShowInfoDetails(const QString& strTitle, const QString& strContent, const QString& strDetails);
    int AskYesNo(const QString& strTitle, const QString& strInstruction, const QString& strContent);
    void ConfirmDeleteEntries();

    // Runs the box modally and returns the id of the button pressed (IDCANCEL when the box
    // closed itself at its time-out). The flag is kept for callers that ask for the
    // system's own box; here every box is this one.
    int Show(bool bUseSystemDialog = true);

    void SetMainIcon(Icon eIcon) { m_eIcon = eIcon; }
    void SetWindowTitleText(const QString& strTitle) { m_strTitle = strTitle; }
    void SetMainInstruction(const QString& strText) { m_strInstruction = strText; }
    void SetContent(const QString& strText) { m_strContent = strText; }
    // Details behind the "Show details" switch; none when empty.
    void SetExpandedInformation(const QString& strText) { m_strDetails = strText; }
    void SetExpandedByDefault(bool bExpanded) { m_bExpandedByDefault = bExpanded; }
    void SetCommonButtons(int nButtons) { m_nButtons = nButtons; }

    Icon GetMainIcon() const { return m_eIcon; }
    const QString& GetWindowTitleText() const { return m_strTitle; }
    const QString& GetMainInstruction() const { return m_strInstruction; }
    const QString& GetContent() const { return m_strContent; }
    const QString& GetExpandedInformation() const { return m_strDetails; }
    bool IsExpandedByDefault() const { return m_bExpandedByDefault; }
    int GetCommonButtons() const { return m_nButtons; }
    // While shown: whether the details area is there and open, and the bar's position.
    bool HasDetailsArea() const { return m_pDetailsSwitch != nullptr; }
    bool IsDetailsShown() const;
    int GetProgressPos() const;
    // While shown: the button of the id (null when the box has none).
    QPushButton* GetButton(int nId) const;

public slots:
    void reject() override;

private:
    void Build();
    void OnTimer();
    void OnLink(const QString& strLink);

    Icon m_eIcon = Icon::None;
    QString m_strTitle;
    QString m_strInstruction;
    QString m_strContent;
    QString m_strDetails;
    bool m_bExpandedByDefault = false;
    int m_nButtons = ButtonOk;

    QLabel* m_pDetails = nullptr;
    QPushButton* m_pDetailsSwitch = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
};
