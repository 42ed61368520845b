#pragma once

// The pieces of a text command as the radio view reads them: tokens split at every single
// space (two spaces give an empty token), always exactly 100 of them; numbers read as a
// C run-time "wtol" reads them; the braced argument.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace TextCommandTokens {

constexpr int kTokenCount = 100;

// Split at every space, then cut or pad with empty texts to exactly 100 tokens.
QStringList Split(const QString& strCommand);
// Optional leading blanks, optional sign and the leading decimal digits; anything else 0;
// values beyond the signed 32-bit range saturate.
int32_t ParseInt(const QString& strText);
// The same in 64 bits.
int64_t ParseInt64(const QString& strText);
// The text between the command's first "{" and its first "}", used only when that "{" is
// not the first character and the "}" comes after it; false otherwise.
bool BracedArgument(const QString& strCommand, QString& strArgument);
// A name argument: "~" stands for a space.
inline QString Name(const QString& strToken)
{
    QString str = strToken;
    return str.replace(QLatin1Char('~'), QLatin1Char(' '));
}

}  // namespace TextCommandTokens
