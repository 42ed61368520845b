#pragma once

// One remote connection saved as a ".rem" file: a definition text file (8-bit text, CR LF
// between lines, no line end after the last) made of the banner, five lines of a
// three-digit code, a blank and the value, and the two closing lines:
//
//   ############################################################
//   #
//   #   Zelvane by ZLVLLC
//   #
//   #   Contents ..: Remote connection
//   #   Created ...: <local date and time>
//   #
//   ############################################################
//   #
//   100 <address>
//   101 <port>
//   102 <user name>
//   103 <password, protected form>
//   104 <radio COM port>
//   #
//   ############################################################
//
// Reading takes every line whose leading number is 100 to 104 (its value from the fifth
// character on) and ignores all others. The password is stored protected for this user
// (station/core/TextProtection.h); a value that does not open is taken as the password in
// clear, as older files hold it.

#include <QString>

struct SRemoteConnection {
    QString strAddress = "127.0.0.1";
    QString strPort = "7805";
    QString strUser;
    QString strPassword;
    QString strRadioPort;

    bool operator==(const SRemoteConnection&) const = default;
};

// The label under which the connection passwords are protected.
inline constexpr char kRemotePasswordLabel[] = "CRemoteInit::m_strPassword";

QString ProtectRemotePassword(const QString& strPassword);
QString OpenRemotePassword(const QString& strStored);

// False with the reason when the file cannot be written or read.
bool SaveRemoteConnection(const QString& strPath, const SRemoteConnection& connection, QString& strError);
bool LoadRemoteConnection(const QString& strPath, SRemoteConnection& connection, QString& strError);
