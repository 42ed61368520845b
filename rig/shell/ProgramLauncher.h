#pragma once

// Finding and starting the suite's other programs: a running program is found by its
// window class on the station bus and brought forward; otherwise its executable is
// started from this program's folder. Failures reach the user through the message-box
// hook with the shell's error texts.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class CProgramLauncher {
public:
    // The programs that "RegisteredMessage::nMsgStart" starts, by key (lParam).
    struct SSuiteProgram {
        int nKey;
        const char* pszWindowClass;
        const char* pszExecutable;
    };
    static const SSuiteProgram kSuitePrograms[4];

    // Programs with commands of their own.
    enum class Tool { Ruduri, Synchroniser, SerialPortClient };
    // The window title by which the sync program is known.
    static const QString kSyncTitle;

    // strProgramFolder: where the suite's executables are; empty: this program's folder.
    explicit CProgramLauncher(const QString& strProgramFolder = {});

    using MessageBox = std::function<void(const QString& strCaption, const QString& strText)>;
    void SetMessageBox(MessageBox fnBox) { m_fnMessageBox = std::move(fnBox); }
    const QString& ProgramFolder() const { return m_strProgramFolder; }

    // "RegisteredMessage::nMsgStart": lParam the key 0 to 3 (others are ignored), wParam 1
    // to bring a running program forward, 0 to leave it alone. Returns 0.
    long OnStartProgram(uint64_t wParam, int64_t lParam);
    // True when the program runs (and was brought forward when asked) or was started.
    bool LaunchOrActivate(const QString& strClass, const QString& strExecutable, bool bBringForward);
    // Finds or starts the ruduri, the sync program or the serial-port client.
    bool FindOrStart(Tool eTool);

    // Starts a program with parameters: the shell's result (above 32 on success, else the
    // error number: 2 file not found, 3 path not found, 5 access denied, 11 invalid program).
    static int ShellOpen(const QString& strPath, const QStringList& lstParameters, const QString& strWorkingFolder = {});
    // The description of a shell result.
    static QString ShellErrorText(int nResult);

private:
    QString ExecutablePath(const QString& strExecutable) const;

    QString m_strProgramFolder;
    MessageBox m_fnMessageBox;
};
