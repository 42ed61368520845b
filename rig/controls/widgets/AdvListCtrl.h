#pragma once

// The option list of the advanced options window: two columns, the option's name and its
// value; rows of a numeric range show the value column as a slider bar with a thumb that
// the user drags. A changed value is sent as "RegisteredMessage::nMsgUpdateAdv" (wParam
// value, lParam the row's definition row = its item data) to the radio frame and every
// window below it; a click on a row is posted to the notify object as its notify message
// (wParam notify parameter, lParam row index). The last column fills the width and the
// first column's width is kept under the width value name. While a thumb is dragged the
// mouse is grabbed and the pointer counts as held inside the track.

#include <QPointer>
#include <QTreeWidget>
#include <QVector>

class CAdvListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CAdvListCtrl(QWidget* pParent = nullptr);

    void SetNotify(QObject* pTarget, unsigned int nMsg, uintptr_t nParam);
    void SetRadioFrame(QObject* pFrame) { m_pRadioFrame = pFrame; }
    // Adds a row: name, value text, definition row, range (maximum 0: no bar), value.
    void AddRow(const QString& strName, const QString& strValue, int nDefRow, int nMin, int nMax, int nValue);

    QRect CellRect(int nRow) const;       // column 1 of the row, reduced by 2 and 1 pixels
    QRect ThumbRect(int nRow) const;      // from the last painting
    int ThumbHalf(int nRow) const;

    QString m_strWidthValueName;
    QVector<int> m_anMin, m_anMax, m_anValue, m_anThumbOffset;
    bool m_bDragging = false;

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    friend class CAdvSliderDelegate;
    bool Drag(const QPoint& pt);
    void FitLastColumn();

    QPointer<QObject> m_pNotify;
    unsigned int m_nNotifyMsg = 0;
    uintptr_t m_nNotifyParam = 0;
    QPointer<QObject> m_pRadioFrame;
    bool m_bFitting = false;
    int m_nDragRow = -1;
};
