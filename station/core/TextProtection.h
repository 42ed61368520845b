#pragma once

// Protection of stored secrets (passwords in settings files) with a key that belongs to
// the user alone.
//
// The key is 32 random bytes kept as 64 upper-case hexadecimal characters in
// "<XDG data folder>/Amateur Radio/Protection/UserKey.hex": the folder is created with
// mode 0700 and the file with mode 0600 (exclusively, so two programs starting together
// agree on one key). ProtectText creates the key on first use; UnprotectText never does.
//
// The protected form is the sealed blob below as hexadecimal text (two upper-case
// digits per byte, high nibble first):
//   u8      format, 1
//   24      nonce (random)
//   16+n    XSalsa20-Poly1305 secretbox of the payload:
//             u32 LE    description length in UTF-16 code units
//             ...       description, UTF-16LE
//             ...       the text's UTF-16LE code units and a terminating zero unit
// The description travels inside the sealed payload, so neither it nor the text can be
// changed or swapped without the seal failing.

#include <QString>
#include <optional>

// strResult becomes the protected form of strPlain, with strDescription bound to it; an
// empty result when the key cannot be made or read (a trace says why).
void ProtectText(const QString& strPlain, QString& strResult, const QString& strDescription);

// Opens a protected form. The result is emptied first. False, with an empty result, for
// text of odd length or with a character other than 0-9, A-F, a-f, for data that this
// user's key did not seal (tampered, another user's, another key), and when
// strExpectedDescription is given and differs from the sealed description (exact
// comparison). Otherwise the result is the text up to its terminating zero and the
// answer is true.
bool UnprotectText(const QString& strHex, const std::optional<QString>& strExpectedDescription, QString& strResult);

// The path of this user's key file.
QString ProtectionKeyFilePath();
