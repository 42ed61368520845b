#pragma once

// The CW keying forms of the text command "set ky-command": which keyer a model has and
// how a CW text becomes what that keyer takes (prosigns replaced by the keyer's signs).

#include <QString>

namespace CwKeyerText {

enum class Keyer {
    Icom,          // CI-V command 17, one character per frame
    Elecraft,      // "KY" with the Elecraft prosign signs; ready also when "KY" answers 2
    Orion,         // "/" + character lines
    PowerSdr,      // "KY", status through "ZZKY"
    KenwoodTable,  // "KY" with the Kenwood prosign signs
    Kenwood,       // "KY" with the text padded to 24 characters
};

Keyer KeyerOf(const QString& strModel);

// " BT " -> "=", " AR " -> "+", " AA " -> "*", " SK " -> "$" on " T ", outer characters dropped.
QString OrionText(const QString& strText);
// " KN " -> " ( ", " AR " -> " + ", " BT " -> " = ", " AS " -> " % ", " SK " -> " * ".
QString ElecraftText(const QString& strText);
// " BT " -> " [ ", " AR " -> " _ ", " AS " -> " < ", " HH " -> " # ", " SK " -> " > ",
// " KN " -> " ] ", " BK " -> " \ ", " SN " -> " % ".
QString KenwoodTableText(const QString& strText);
// The text after "KY " for the Kenwood-style keyers: empty when the text holds "@",
// prosigns replaced (KenwoodTable) or padded with spaces to 24 characters (Kenwood).
QString KenwoodKeyText(Keyer eKeyer, const QString& strText);

}  // namespace CwKeyerText
