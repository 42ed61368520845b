#pragma once

// The round instrument (the rotator pane's azimuth dial): its range, value, scale,
// needle, seven-segment readout and the bearing of a click, without painting.
// Angles are degrees clockwise from the screen's positive x axis (270 is straight up).

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class CGaugeModel {
public:
    float m_fValue = 0.0f;
    float m_fMinimum = 0.0f;
    float m_fMaximum = 0.0f;
    float m_fStartAngle = 135.0f;
    float m_fEndAngle = 405.0f;
    float m_fGlossiness = 25.0f;
    float m_fGlareAlpha = 55.0f;
    int m_nMajorDivisions = 10;
    int m_nMinorDivisions = 3;
    int m_nReadoutDigits = 0;
    QString m_strCaption;
    bool m_bPaintingEnabled = false;

    // The azimuth dial: 0 to 360, 0 at the top, caption "Azimuth".
    void InitAzimuthDial();
    // Accepted only within the range and when it differs; true when accepted.
    bool SetValue(float fValue);
    void SetGlossiness(float fPercent);

    // The face rectangle of a gauge of size S x H.
    static QRectF FaceRect(int S, int H);

    struct Label {
        QString strText;
        QPointF centre;  // the text is centred horizontally on this point
    };
    struct Tick {
        double dAngle;
        bool bMajor;
    };
    // The scale's ticks and numbers for a gauge of size S (face width w).
    std::vector<Tick> Ticks() const;
    std::vector<Label> Numbers(int S, double dFaceWidth, QPointF centre) const;
    // The needle's angle for the value.
    float NeedleAngle() const;
    // The readout text: "000%.1f" cut to the digits + 2 rightmost characters.
    QString ReadoutText() const;
    // Which of the seven segments (top, upper right, lower right, bottom, lower left,
    // upper left, middle) are lit for a character.
    static unsigned SegmentsLit(QChar c);
    // The click message's second parameter (bearing x 10) for a point; -1 outside the face.
    static int ClickBearingTenths(QPointF point, const QRectF& face);
};
