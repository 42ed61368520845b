#pragma once

// The hash that protects the password of a network connection to the rig-control
// program: a client sends it with its user name in the command "set password %s %s", and
// the rig-control program's text-command server checks it the same way.
//
// MD5 (RFC 1321) over the two salt texts below (8-bit, without terminators), then the
// password as UTF-16 little-endian code units (no terminator); the 16-byte digest is
// written as eight 16-bit little-endian words "%04X-%04X-...": group i is byte 2i + 1
// followed by byte 2i. The result always has 39 characters.
//
// The salts are part of the protocol: both sides must hold the same texts.

#include <QString>

inline constexpr char kConnectionSalt1[] = "Zelvane keeps the station going";       // 31 characters
inline constexpr char kConnectionSalt2[] = "Best seventy-three to all operators";   // 35 characters

QString HashConnectionPassword(const QString& strPassword);
