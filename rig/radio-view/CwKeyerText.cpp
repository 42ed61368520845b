#include "rig/radio-view/CwKeyerText.h"

#include <QStringList>
#include <utility>

namespace CwKeyerText {
namespace {

QString Replaced(const QString& strText, std::initializer_list<std::pair<const char*, const char*>> table)
{
    QString str = QLatin1Char(' ') + strText + QLatin1Char(' ');
    for (const auto& [pszFrom, pszTo] : table)
        str.replace(QLatin1String(pszFrom), QLatin1String(pszTo));
    // The outer blanks were added only so that a prosign at either end matches.
    return str.mid(1, str.size() - 2);
}

}  // namespace

Keyer KeyerOf(const QString& strModel)
{
    static const QStringList kIcom = {"IC-7100", "IC-7100-V2", "IC-7700-V2", "IC-7610",
                                      "IC-9700", "IC-7300",    "IC-7800-V2", "IC-7800"};
    static const QStringList kElecraft = {"K2", "K3", "KX3", "KX2"};
    static const QStringList kKenwoodTable = {"TS-480", "TS-590", "TS-990", "TS-890"};
    if (kIcom.contains(strModel))
        return Keyer::Icom;
    if (kElecraft.contains(strModel))
        return Keyer::Elecraft;
    if (strModel == QLatin1String("TT-Orion"))
        return Keyer::Orion;
    if (strModel == QLatin1String("PowerSDR"))
        return Keyer::PowerSdr;
    if (kKenwoodTable.contains(strModel))
        return Keyer::KenwoodTable;
    return Keyer::Kenwood;
}

QString OrionText(const QString& strText)
{
    // The Orion's signs replace the blanks around a prosign too, so the blanks added at the
    // ends may be gone already: only a blank that is still there is dropped (dropping the
    // end characters blindly would cut a prosign at either end of the text).
    QString str = QLatin1Char(' ') + strText + QLatin1Char(' ');
    for (const auto& [pszFrom, pszTo] : {std::pair{" BT ", "="}, {" AR ", "+"}, {" AA ", "*"}, {" SK ", "$"}})
        str.replace(QLatin1String(pszFrom), QLatin1String(pszTo));
    if (str.startsWith(QLatin1Char(' ')))
        str.remove(0, 1);
    if (str.endsWith(QLatin1Char(' ')))
        str.chop(1);
    return str.toUpper();
}

QString ElecraftText(const QString& strText)
{
    return Replaced(strText, {{" KN ", " ( "}, {" AR ", " + "}, {" BT ", " = "}, {" AS ", " % "}, {" SK ", " * "}});
}

QString KenwoodTableText(const QString& strText)
{
    return Replaced(strText, {{" BT ", " [ "},
                              {" AR ", " _ "},
                              {" AS ", " < "},
                              {" HH ", " # "},
                              {" SK ", " > "},
                              {" KN ", " ] "},
                              {" BK ", " \\ "},
                              {" SN ", " % "}});
}

QString KenwoodKeyText(Keyer eKeyer, const QString& strText)
{
    QString str = strText.contains(QLatin1Char('@')) ? QString() : strText;
    if (eKeyer == Keyer::KenwoodTable)
        str = KenwoodTableText(str);
    else if (str.size() < 24)
        str = str.leftJustified(24, QLatin1Char(' '));
    return str.toUpper();
}

}  // namespace CwKeyerText
