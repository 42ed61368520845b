#pragma once

// The program's round button: a push button drawn as a rounded face in given colours
// and font, with an outer and an inner corner radius.

#include <QColor>
#include <QPushButton>

class CRoundButton : public QPushButton {
    Q_OBJECT
public:
    explicit CRoundButton(const QString& strText, QWidget* pParent = nullptr);

    void SetColours(const QColor& colFace, const QColor& colText);
    void SetRadii(int nOuter, int nInner);
    QColor FaceColour() const { return m_colFace; }
    QColor TextColour() const { return m_colText; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QColor m_colFace = Qt::darkGray;
    QColor m_colText = Qt::white;
    int m_nOuterRadius = 6;
    int m_nInnerRadius = 3;
};
