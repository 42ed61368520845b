#pragma once

// The frequency edit box: one frequency in hertz, shown grouped as megahertz, kilohertz
// and hertz (display mode 1: megahertz and kilohertz), typed in megahertz. Only digits
// and "." can be typed. Dropped text becomes the box's text and is announced with
// TextDropped (the owner parses it).

#include "station/ui/FrequencyText.h"

#include <QLineEdit>

class CFreqEditCtrl : public QLineEdit {
    Q_OBJECT
public:
    explicit CFreqEditCtrl(QWidget* pParent = nullptr);

    void SetDisplayMode(int nMode);
    void SetFrequency(uint64_t nHertz);
    uint64_t GetFrequency() const { return m_value.GetFrequency(); }
    void ParseFrequencyText(const QString& strText);
    // Custom colours (the info-tip colours by default).
    void SetColours(const QColor& background, const QColor& text);
    void SetFontFace(const QString& strFace, int nSize);
    // A left-button press starts a drag of the text (moved text leaves the box).
    bool m_bAllowDragOut = false;

signals:
    void TextDropped();

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    CFrequencyValue m_value;
    bool m_bDragging = false;
};
