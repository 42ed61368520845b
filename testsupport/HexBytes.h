#pragma once

#include <QByteArray>

namespace zlvtest {

// Bytes written as hexadecimal text for readable wire fixtures: Hex("FE FE 94 E0 03 FD").
// Blanks (and any other non-hex characters) between the digits are skipped.
inline QByteArray Hex(const char* pszHex)
{
    return QByteArray::fromHex(QByteArray(pszHex));
}

}  // namespace zlvtest
