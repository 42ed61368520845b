#pragma once

// Stored passwords of the port servers' users.
//
// A user entry of a server's configuration is "name,password,options". Written by the
// configuration editor, the password part is not the password but its salted hash: the
// libsodium crypto_pwhash string (Argon2id, "$argon2id$v=19$m=...,t=...,p=...$salt$hash")
// with each "," written as ";" so that the entry still splits at its commas. The hash is
// taken over the password in lower case, because the servers compare passwords without
// regard to letter case. A password part that does not start with "$argon2" is a password
// in clear (an entry written by hand) and is compared in constant time.
//
// Checking costs one hash computation per call whatever the outcome, and CheckNoUser()
// spends the same on a login whose user name matched no entry, so a refused login is
// answered no faster than an accepted one. At most four hash computations run at a time
// (each takes its memory limit of RAM).

#include <QString>

namespace servers {

// The stored form of a password (empty when hashing failed).
QString HashServerPassword(const QString& strPassword);
bool IsHashedServerPassword(const QString& strStored);
// True when the password the client sent matches the stored part.
bool CheckServerPassword(const QString& strStored, const QString& strPassword);
// The work of one check, for a login whose name matched nothing.
void CheckNoUser(const QString& strPassword);

}  // namespace servers
