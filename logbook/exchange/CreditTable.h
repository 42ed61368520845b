#pragma once

// The award credit table and the two forms of a QSO's credits: the credit bitmap the
// QSO table keeps (character n is "1" when the credit with id n is set; ids 0-92, a
// shorter text counts as padded with "0") and the comma-separated list of ADIF credit
// names that ADIF and ADX files carry.

#include <QString>

struct CreditTableRow {
    const char* pszName;  // ADIF credit name (rows 12 and 21 end in "*", row 32 in a blank)
    int nGroup;           // 999: none
    int nId;              // bitmap position
    const char* pszTitle; // may be empty
    bool bObsolete;
    bool bAlias;
    int nReplacement;     // 999: none
    bool bFlag;
};

constexpr int kCreditRowCount = 97;
constexpr int kCreditBitmapLength = 93;

const CreditTableRow& GetCreditRow(int nRow);

// The list of the current credits set in a bitmap: obsolete credits move to their
// replacements, band/mode credits collapse into their group's credit.
QString CreditBitmapToList(const QString& strBitmap);
// A credit list (or a bitmap, returned padded) as a bitmap of at least 93 characters.
QString CreditListToBitmap(const QString& strList);
// A credit granted is no longer also submitted: both bitmaps are padded to full length
// and each credit set in the granted one is cleared in the submitted one.
void ClearSubmittedWhereGranted(QString& strGranted, QString& strSubmitted);

int GetCreditCount();
int GetCreditId(int nRow);
int GetCreditGroupId(int nRow);
int GetCreditReplacementId(int nRow);
bool IsCreditAlias(int nRow);
bool GetCreditFlag(int nRow);
// The row's title, or one built from its name ("CQWAZ_CW" -> "CQWAZ (CW)").
QString GetCreditTitle(int nRow);
int FindCreditRowById(int nId);
int FindCreditIdByName(const QString& strText);
