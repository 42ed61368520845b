#pragma once

// Helpers of the shell's widget tests: a stand-in for the desktop's opener program, and
// answering the program's message boxes.

#include <QString>
#include <QStringList>

namespace shelltest {

// Puts an "xdg-open" first on PATH that appends its argument as one line to a file and
// ends with the exit code given (the desktop's opener as the program meets it). Restores
// PATH when it goes.
class CFakeOpener {
public:
    explicit CFakeOpener(int nExitCode = 0);
    ~CFakeOpener();
    // The arguments it was run with, in order.
    QStringList Opened() const;

private:
    QString m_strFolder;
    QByteArray m_abyOldPath;
};

// PATH without any opener while it lives.
class CNoOpener {
public:
    CNoOpener();
    ~CNoOpener();

private:
    QString m_strFolder;
    QByteArray m_abyOldPath;
};

// What the next message box of the program said; it is answered with its first button.
struct BoxSeen {
    bool bShown = false;
    QString strTitle;
    QString strInstruction;
    QString strContent;
};
// Arms the answer before the call that opens the box.
void AnswerNextBox(BoxSeen& seen, int nButtonId = 1);

}  // namespace shelltest
