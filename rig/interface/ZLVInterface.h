#pragma once

// The rig interface library's calls, as the suite's programs use them: one process-wide
// link to the rig program's text-command server (CRigInterfaceClient underneath).
//
// Replies are zero-terminated UTF-16 texts that the library allocates; the caller gives
// each one back with ZLVInterfaceFreeString. Log lines ("ZLV Interface: " and the text)
// are posted to the window named with ZLVInterfaceLogfileMessage as that registered
// message with lParam a library text (the receiver frees it with ZLVInterfaceFreeString);
// without a window they go to the debug output. The text of a "set password" command
// never reaches a log line.

#include <QObject>
#include <QString>
#include <cstdint>

bool ZLVInterfaceConnect(const QString& strAddress, uint16_t nPort);
bool ZLVInterfaceIsConnected();
void ZLVInterfaceDisconnect();

// The code of the last failure (10061 refused, 10060 timed out, ...), 0 after a success.
int ZLVInterfaceGetLastCode();
// The text of the last failure, for the user.
QString ZLVInterfaceGetLastError();

// Formats the command (printf-style, UTF-8 format and text arguments), sends it and
// returns the reply text; nullptr when there is no link or no reply.
char16_t* ZLVInterfaceSendMessage(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
// The same for a command that is already a text.
char16_t* ZLVInterfaceSendText(const QString& strCommand);
void ZLVInterfaceFreeString(char16_t* pText);

// Log lines go to the window as the registered message nMsg, until switched off.
void ZLVInterfaceLogfileMessage(QObject* pWindow, unsigned int nMsg);
void ZLVInterfaceLogfileMessageOff();
// With tracing on, every exchange is logged ("Sent> ... Recv> ...").
void ZLVInterfaceTracing(bool bOn);

// A library text as a QString (empty for nullptr).
QString ZLVInterfaceText(const char16_t* pText);
