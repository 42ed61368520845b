#include "logbook/exchange/CreditTable.h"

#include <QStringList>
#include <array>

namespace {

// name, group, id, title, obsolete, alias, replacement, flag
constexpr std::array<CreditTableRow, kCreditRowCount> kRows{{
    {"CHALLENGE", 999, 0, "DXCC (Challenge)", false, false, 999, false},
    {"AJA", 999, 1, "", true, false, 999, false},
    {"CQDX", 34, 2, "CQDX (Mixed)", false, false, 999, true},
    {"CQDXFIELD", 999, 3, "CQDX Field (Mixed)", false, false, 999, false},
    {"CQWAZ_MIXED", 27, 5, "CQ WAZ (Mixed)", false, false, 999, false},
    {"CQWAZ_CW", 27, 4, "CQ WAZ (CW)", true, false, 999, true},
    {"CQWAZ_PHONE", 27, 6, "CQ WAZ (Phone)", true, false, 999, true},
    {"CQWAZ_RTTY", 27, 7, "CQ WAZ (RTTY)", true, false, 999, true},
    {"CQWAZ_160m", 27, 8, "CQ WAZ (160m)", true, false, 999, true},
    {"CQWPX", 999, 9, "CQ WPX (Mixed)", false, false, 999, false},
    {"DARC_DOK", 999, 10, "DARC DOK (Mixed)", false, false, 999, false},
    {"DXCC", 999, 11, "DXCC (Mixed)", false, false, 999, false},
    {"DXCC_MIXED*", 11, 13, "DXCC (Mixed) (Obselete)", true, false, 11, true},
    {"DXCC_CW", 59, 12, "DXCC (CW)", true, false, 999, true},
    {"DXCC_PHONE", 59, 14, "DXCC (Phone)", true, false, 999, true},
    {"DXCC_RTTY", 59, 15, "DXCC (RTTY)", true, false, 999, true},
    {"IOTA", 999, 16, "IOTA", false, false, 999, false},
    {"ITU_ZONE", 999, 31, "ITU Zones", true, false, 999, false},
    {"JCC", 999, 17, "", true, false, 999, false},
    {"JCG", 999, 18, "", true, false, 999, false},
    {"MARATHON", 999, 19, "Marathon", true, false, 999, false},
    {"RDA*", 999, 20, "RDA", true, false, 67, false},
    {"WAB", 999, 21, "WAB", false, false, 999, false},
    {"WAC", 999, 22, "WAC (Basic)", false, false, 999, false},
    {"WAE", 999, 23, "WAE (Mixed)", false, false, 999, false},
    {"WAIP", 999, 24, "WAIP (Mixed)", false, false, 999, false},
    {"WAJA", 999, 25, "", true, false, 999, false},
    {"WAS", 999, 26, "WAS (US)", false, false, 999, false},
    {"WAZ", 999, 27, "CQ WAZ (Mixed)", false, false, 5, true},
    {"USACA", 999, 28, "USACA (Mixed)", false, false, 999, false},
    {"VUCC", 999, 29, "VUCC (Mixed)", false, false, 999, true},
    {"CQDX_BAND", 34, 33, "CQDX (Band)", false, false, 999, true},
    {"CQDX_MODE ", 999, 34, "CQDX (Mode)", false, false, 999, false},
    {"CQDX_MOBILE", 34, 35, "CQDX (Mobile)", false, false, 999, true},
    {"CQDX_QRP", 34, 36, "CQDX (QRP)", false, false, 999, true},
    {"CQDX_SATELLITE", 34, 37, "CQDX (Satellite)", false, false, 999, true},
    {"CQDXFIELD_BAND", 3, 39, "CQDX Field (Band)", false, false, 999, true},
    {"CQDXFIELD_MODE", 999, 40, "CQDX Field (Mode)", false, false, 999, false},
    {"CQDXFIELD_MOBILE", 3, 41, "CQDX Field (Mobile)", false, false, 999, true},
    {"CQDXFIELD_QRP", 3, 42, "CQDX Field (QRP)", false, false, 999, true},
    {"CQDXFIELD_SATELLITE", 3, 43, "CQDX Field (Satellite)", false, false, 999, true},
    {"CQWAZ_BAND", 999, 45, "CQ WAZ (Band)", false, false, 999, false},
    {"CQWAZ_MODE", 999, 46, "CQ WAZ (Mode)", false, false, 999, false},
    {"CQWAZ_SATELLITE", 27, 47, "CQ WAZ (Satellite)", false, false, 999, true},
    {"CQWAZ_EME", 27, 48, "CQ WAZ (EME)", false, false, 999, true},
    {"CQWAZ_MOBILE", 27, 49, "CQ WAZ (Mobile)", false, false, 999, true},
    {"CQWAZ_QRP", 27, 50, "CQ WAZ (QRP)", false, false, 999, true},
    {"CQWPX_MIXED", 9, 52, "CQ WPX (Mixed) (Obselete)", false, false, 999, true},
    {"CQWPX_BAND", 9, 53, "CQ WPX (Band)", false, false, 999, true},
    {"CQWPX_MODE", 999, 54, "CQ WPX (Mode)", false, false, 999, false},
    {"DARC_DOK_BAND", 999, 56, "DARC DOK (Band)", false, false, 999, false},
    {"DARC_DOK_MODE", 999, 57, "DARC DOK (Mode)", false, false, 999, false},
    {"DXCC_BAND", 999, 58, "DXCC (Band)", false, false, 999, false},
    {"DXCC_MODE", 999, 59, "DXCC (Mode)", false, false, 999, false},
    {"DXCC_SATELLITE", 999, 60, "DXCC (Satellite)", false, false, 999, false},
    {"JARL_MIXED", 999, 62, "JARL (Mixed)", false, false, 999, false},
    {"JARL_BAND", 999, 63, "JARL (Band)", false, false, 999, false},
    {"JARL_MODE", 999, 64, "JARL (Mode)", false, false, 999, false},
    {"JARL_SATELLITE", 999, 65, "JARL (Satellite)", false, false, 999, false},
    {"JARL_QRP", 999, 66, "JARL (QRP)", false, false, 999, false},
    {"RDA", 999, 67, "", false, false, 999, false},
    {"USACA_MOBILE", 999, 69, "USACA (Mobile)", false, false, 999, false},
    {"USACA_QRP", 999, 70, "USACA (QRP)", false, false, 999, false},
    {"VUCC_BAND", 999, 72, "VUCC (Band)", false, false, 999, false},
    {"VUCC_SATELLITE", 999, 73, "VUCC (Satellite)", false, false, 999, true},
    {"WAC_BAND", 999, 75, "WAC (Band)", false, false, 999, false},
    {"WAC_MODE", 999, 71, "WAC (Mode)", false, false, 999, false},
    {"WAC_SATELLITE", 999, 68, "WAC (Satellite)", false, false, 999, false},
    {"WAE_BAND", 999, 77, "WAE (Band)", false, false, 999, false},
    {"WAE_MODE", 999, 78, "WAE (Mode)", false, false, 999, false},
    {"WAE_QRP", 999, 79, "WAE (QRP)", false, false, 999, false},
    {"WAE_YL", 999, 80, "WAE (YL)", false, false, 999, false},
    {"WAIP_BAND", 999, 82, "WAIP (Band)", false, false, 999, false},
    {"WAIP_MODE", 999, 83, "WAIP (Mode)", false, false, 999, false},
    {"WAS_BAND", 999, 84, "WAS (Band)", false, false, 999, false},
    {"WAS_MODE", 999, 85, "WAS (Mode)", false, false, 999, false},
    {"WAS_SATELLITE", 999, 86, "WAS (Satellite)", false, false, 999, false},
    {"DXCC-10", 58, 87, "DXCC (10m)", false, false, 999, true},
    {"DXCC-12", 58, 88, "DXCC (12m)", false, false, 999, true},
    {"DXCC-15", 58, 89, "DXCC (15m)", false, false, 999, true},
    {"DXCC-160", 58, 32, "DXCC (160m)", false, false, 999, true},
    {"DXCC-17", 58, 90, "DXCC (17m)", false, false, 999, true},
    {"DXCC-20", 58, 91, "DXCC (20m)", false, false, 999, true},
    {"DXCC-30", 58, 92, "DXCC (30m)", false, false, 999, true},
    {"DXCC-40", 58, 51, "DXCC (40m)", false, false, 999, true},
    {"DXCC-6", 58, 30, "DXCC (6m)", false, false, 999, true},
    {"DXCC-80", 58, 38, "DXCC (80m)", false, false, 999, true},
    {"FFMA", 999, 76, "FFMA", false, false, 999, false},
    {"DXCC-CHAL", 999, 0, "Challenge", false, true, 999, true},
    {"DXCC-M", 999, 13, "DXCC (Mixed)", false, true, 999, true},
    {"DXCC-CW", 999, 12, "DXCC (CW)", false, true, 999, true},
    {"DXCC-PH", 999, 14, "DXCC (Phone)", false, true, 999, true},
    {"DXCC-RTTY", 999, 59, "DXCC (RTTY)", false, true, 999, true},
    {"DXCC-SAT", 999, 60, "DXCC (Satellite)", false, true, 999, true},
    {"DXCC_MIXED", 999, 11, "DXCC (Mixed) (Obsolete)", true, true, 999, true},
    {"DXCC_5BAND", 999, 11, "DXCC (5 Band)", true, true, 999, true},
    {"CQWAZ_MIXED", 999, 27, "CQ WAZ (Mixed)", false, true, 999, true},
}};

QString PaddedBitmap(const QString& strBitmap)
{
    QString strResult = strBitmap;
    if (strResult.size() < kCreditBitmapLength)
        strResult += QString(kCreditBitmapLength - strResult.size(), QLatin1Char('0'));
    return strResult;
}

bool IsSet(const QString& strBitmap, int nId)
{
    return nId >= 0 && nId < strBitmap.size() && strBitmap.at(nId) == QLatin1Char('1');
}

void SetAt(QString& strBitmap, int nId, QChar ch)
{
    if (nId >= 0 && nId < strBitmap.size())
        strBitmap[nId] = ch;
}

}  // namespace

const CreditTableRow& GetCreditRow(int nRow)
{
    return kRows[static_cast<size_t>(nRow)];
}

QString CreditBitmapToList(const QString& strBitmap)
{
    QString strWork = PaddedBitmap(strBitmap);
    for (int nRow = 0; nRow < kCreditRowCount; ++nRow) {
        const CreditTableRow& row = kRows[static_cast<size_t>(nRow)];
        if (row.bAlias || !IsSet(strWork, row.nId))
            continue;
        SetAt(strWork, row.nId, QLatin1Char('0'));
        SetAt(strWork, GetCreditReplacementId(nRow), QLatin1Char('1'));
    }
    for (int nRow = 0; nRow < kCreditRowCount; ++nRow) {
        const CreditTableRow& row = kRows[static_cast<size_t>(nRow)];
        const int nGroup = GetCreditGroupId(nRow);
        if (row.bAlias || nGroup == row.nId)
            continue;
        if (IsSet(strWork, row.nId))
            SetAt(strWork, nGroup, QLatin1Char('1'));
        SetAt(strWork, row.nId, QLatin1Char('0'));
    }
    QStringList astrNames;
    for (const CreditTableRow& row : kRows) {
        if (!row.bAlias && IsSet(strWork, row.nId))
            astrNames << QString::fromLatin1(row.pszName);
    }
    return astrNames.join(QLatin1Char(','));
}

void ClearSubmittedWhereGranted(QString& strGranted, QString& strSubmitted)
{
    strGranted = strGranted.leftJustified(kCreditBitmapLength, QLatin1Char('0'));
    strSubmitted = strSubmitted.leftJustified(kCreditBitmapLength, QLatin1Char('0'));
    for (int n = 0; n < kCreditBitmapLength; ++n)
        if (strGranted.at(n) == QLatin1Char('1'))
            strSubmitted[n] = QLatin1Char('0');
}

QString CreditListToBitmap(const QString& strList)
{
    bool bBitmap = true;
    for (const QChar ch : strList) {
        if (!(ch.isSpace() || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))) {
            bBitmap = false;
            break;
        }
    }
    if (bBitmap) {
        QString strResult = strList;
        while (strResult.size() < 85)
            strResult += QStringLiteral("00000000");
        return PaddedBitmap(strResult);
    }
    QString strResult(kCreditBitmapLength, QLatin1Char('0'));
    const QStringList astrItems = strList.trimmed().split(QLatin1Char(','));
    for (const QString& strItem : astrItems) {
        const auto find = [&](bool bObsolete, bool bByTitle) -> int {
            for (int nRow = 0; nRow < kCreditRowCount; ++nRow) {
                const CreditTableRow& row = kRows[static_cast<size_t>(nRow)];
                if (row.bObsolete != bObsolete)
                    continue;
                const QString strKey = QString::fromLatin1(bByTitle ? row.pszTitle : row.pszName);
                if (!strKey.isEmpty() && strKey.compare(strItem, Qt::CaseInsensitive) == 0)
                    return nRow;
            }
            return -1;
        };
        int nRow = find(false, true);
        if (nRow < 0)
            nRow = find(true, true);
        if (nRow < 0)
            nRow = find(false, false);
        if (nRow < 0)
            nRow = find(true, false);
        if (nRow >= 0)
            SetAt(strResult, GetCreditReplacementId(nRow), QLatin1Char('1'));
    }
    return strResult;
}

int GetCreditCount()
{
    return kCreditRowCount;
}

int GetCreditId(int nRow)
{
    return kRows[static_cast<size_t>(nRow)].nId;
}

int GetCreditGroupId(int nRow)
{
    const CreditTableRow& row = kRows[static_cast<size_t>(nRow)];
    return row.nGroup == 999 ? row.nId : row.nGroup;
}

int GetCreditReplacementId(int nRow)
{
    const CreditTableRow& row = kRows[static_cast<size_t>(nRow)];
    return row.nReplacement == 999 ? row.nId : row.nReplacement;
}

bool IsCreditAlias(int nRow)
{
    return kRows[static_cast<size_t>(nRow)].bAlias;
}

bool GetCreditFlag(int nRow)
{
    return kRows[static_cast<size_t>(nRow)].bFlag;
}

QString GetCreditTitle(int nRow)
{
    const CreditTableRow& row = kRows[static_cast<size_t>(nRow)];
    QString strTitle = QString::fromLatin1(row.pszTitle);
    if (strTitle.isEmpty()) {
        const QString strName = QString::fromLatin1(row.pszName);
        const qsizetype nUnderscore = strName.indexOf(QLatin1Char('_'));
        strTitle = nUnderscore < 0 ? strName
                                   : QStringLiteral("%1 (%2)").arg(strName.left(nUnderscore), strName.mid(nUnderscore + 1));
    }
    return strTitle.left(63);
}

int FindCreditRowById(int nId)
{
    for (int nRow = 0; nRow < kCreditRowCount; ++nRow)
        if (kRows[static_cast<size_t>(nRow)].nId == nId)
            return nRow;
    return -1;
}

int FindCreditIdByName(const QString& strText)
{
    for (const CreditTableRow& row : kRows) {
        const QString strTitle = QString::fromLatin1(row.pszTitle);
        if (!strTitle.isEmpty() && strTitle.compare(strText, Qt::CaseInsensitive) == 0)
            return row.nId;
    }
    for (const CreditTableRow& row : kRows)
        if (QString::fromLatin1(row.pszName).compare(strText, Qt::CaseInsensitive) == 0)
            return row.nId;
    return 999;
}
