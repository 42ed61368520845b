#include "logbook/db/DatabaseEngine.h"

#include <array>

DatabaseEngine DetectDatabaseEngine(const QString& strNameOrDriver)
{
    struct Sign {
        const char* pszPart;
        DatabaseEngine eEngine;
    };
    // First match wins; the parts of one engine never occur in the names of another.
    static constexpr std::array<Sign, 10> kSigns{{
        {"MARIA", MySQL},
        {"MYSQL", MySQL},
        {"MAODBC", MySQL},
        {"MYODBC", MySQL},
        {"SQLSRV", SQLServer},
        {"SQL SERVER", SQLServer},
        {"SQLITE", SQLite},
        {"ACCESS", Access},
        {"ODBCJT", Access},
        {"ACEODBC", Access},
    }};
    const QString strUpper = strNameOrDriver.toUpper();
    for (const Sign& sign : kSigns)
        if (strUpper.contains(QLatin1String(sign.pszPart)))
            return sign.eEngine;
    return Unrecognised;
}
