#pragma once

// The per-QSO text array of the list view and the exchange writers: 244 slots. Slot n
// (0-121) holds the display text of column n; slot 122+n the sortable text of column n
// when n is a date column, nothing otherwise. A slot holds a text (possibly empty),
// nothing, or one of three zero markers (an integer, real or date that is 0).

#include <QString>
#include <vector>

struct QsoFieldText {
    enum Marker : int { NoMarker = 0, IntegerZero = -255, RealZero = -254, DateZero = -253 };

    static QsoFieldText FromText(const QString& strText) { return QsoFieldText{NoMarker, true, strText}; }
    static QsoFieldText FromMarker(Marker eMarker) { return QsoFieldText{eMarker, false, QString()}; }

    bool HasText() const { return m_bHasText; }
    bool IsMarker() const { return m_nMarker != NoMarker; }
    bool IsNothing() const { return !m_bHasText && m_nMarker == NoMarker; }

    int m_nMarker = NoMarker;
    bool m_bHasText = false;
    QString m_strText;
};

using QsoFieldTexts = std::vector<QsoFieldText>;

constexpr int kQsoFieldTextSlots = 244;

// A slot as text for consumers that need one: the markers give "0", "0.0" and an empty
// text; a text is returned unchanged; nothing stays a null QString.
QString ResolveSpecialText(const QsoFieldText& slot);

// Releases the slots' texts and empties the array.
void DeletePointerArrayItems(QsoFieldTexts& aTexts);
