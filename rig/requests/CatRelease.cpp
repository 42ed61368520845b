#include "rig/requests/CatRelease.h"

#include "rig/cat/Connection.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/TableText.h"

void SendCatRelease(const QString& strModel, CConnection& connection)
{
    for (const CatReleaseRow& row : CatReleaseTable()) {
        if (row.bOn != 0 || !TableEquals(row.pszModel, strModel))
            continue;
        if (GetRadioFamily(strModel) != FamilyYaesu)
            return;
        const QStringList lstBytes = TableText(row.pszCommand).split(u'-');
        uint8_t anBytes[5] = {};
        for (qsizetype i = 0; i < 5 && i < lstBytes.size(); ++i) {
            bool bOk = false;
            const uint nByte = lstBytes.at(i).toUInt(&bOk, 16);
            anBytes[i] = bOk && nByte <= 0xFF ? static_cast<uint8_t>(nByte) : 0;
        }
        connection.SendYaesuCommand(anBytes[0], anBytes[1], anBytes[2], anBytes[3], anBytes[4]);
        return;
    }
}
