#pragma once

#include <QColor>
#include <QTreeWidget>

// A report-style list that can paint itself in its own colours and reports mouse moves.
class CMagicListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CMagicListCtrl(QWidget* pParent = nullptr);
    bool m_bUseColours = false;
    bool m_bReportMouseMoves = false;
    QColor m_crBackground = QColor(255, 255, 225);
    QColor m_crText = QColor(0, 0, 0);
    // Applies the colours (when m_bUseColours is set).
    void ApplyColours();

signals:
    void MouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* pEvent) override;
};

int GetListColumnCount(const QTreeWidget* pList);
void AutoSizeListColumns(QTreeWidget* pList);
