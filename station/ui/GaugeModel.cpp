#include "station/ui/GaugeModel.h"

#include <algorithm>
#include <cmath>

void CGaugeModel::InitAzimuthDial()
{
    if (m_fMaximum > 0.0f) {
        m_fMinimum = 0.0f;
        if (m_fValue < 0.0f)
            m_fValue = 0.0f;
    }
    if (m_fMinimum < 360.0f) {
        m_fMaximum = 360.0f;
        m_nReadoutDigits = 3;
        if (m_fValue > 360.0f)
            m_fValue = 360.0f;
    }
    if (m_fMinimum <= 0.0f && 0.0f <= m_fMaximum && m_fValue != 0.0f)
        m_fValue = 0.0f;
    m_strCaption = QStringLiteral("Azimuth");
    m_nMajorDivisions = 12;
    m_fStartAngle = 270.0f;
    m_fEndAngle = 630.0f;
    m_fGlareAlpha = 110.0f;
    m_fGlossiness = 50.0f;
    m_bPaintingEnabled = true;
}

bool CGaugeModel::SetValue(float fValue)
{
    if (fValue < m_fMinimum || fValue > m_fMaximum || fValue == m_fValue)
        return false;
    m_fValue = fValue;
    return true;
}

void CGaugeModel::SetGlossiness(float fPercent)
{
    m_fGlossiness = std::clamp(fPercent, 0.0f, 100.0f);
    m_fGlareAlpha = 2.2f * m_fGlossiness;
}

QRectF CGaugeModel::FaceRect(int S, int H)
{
    const int x = static_cast<int>(S * 0.015 + 0.5);
    const int y = static_cast<int>(H * 0.015 + 0.5);
    return QRectF(x, y, S - 2 * x, H - 2 * y);
}

std::vector<CGaugeModel::Tick> CGaugeModel::Ticks() const
{
    std::vector<Tick> a;
    const double dStep = (m_fEndAngle - m_fStartAngle) / (m_nMajorDivisions * (m_nMinorDivisions + 1.0));
    double dAngle = m_fStartAngle;
    for (int i = 0; i <= m_nMajorDivisions; ++i) {
        a.push_back({dAngle, true});
        if (i == m_nMajorDivisions)
            break;
        for (int k = 0; k <= m_nMinorDivisions; ++k) {
            dAngle += dStep;
            if (k < m_nMinorDivisions)
                a.push_back({dAngle, false});
        }
    }
    return a;
}

std::vector<CGaugeModel::Label> CGaugeModel::Numbers(int S, double dFaceWidth, QPointF centre) const
{
    std::vector<Label> a;
    const double r = dFaceWidth * 0.5 - 6 * static_cast<int>(S * 0.01);
    const bool bFullCircle = m_fEndAngle == m_fStartAngle + 360.0f;
    double v = m_fMinimum;
    for (const Tick& t : Ticks()) {
        if (!t.bMajor)
            continue;
        const bool bLast = std::fabs(t.dAngle - m_fEndAngle) < 1e-6;
        if (!(bLast && bFullCircle)) {
            const double a0 = t.dAngle * 3.14159265358979323846 / 180.0;
            a.push_back({QString::number(static_cast<int>(v)),
                         QPointF(centre.x() + std::cos(a0) * (r - S / 10),
                                 centre.y() - S * 0.022222223 + std::sin(a0) * (r - S / 10))});
        }
        v += (m_fMaximum - m_fMinimum) / m_nMajorDivisions;
    }
    return a;
}

float CGaugeModel::NeedleAngle() const
{
    if (m_fMaximum == m_fMinimum)
        return m_fStartAngle;
    return (m_fValue - m_fMinimum) * 100.0f / (m_fMaximum - m_fMinimum) * (m_fEndAngle - m_fStartAngle) * 0.01f +
           m_fStartAngle;
}

QString CGaugeModel::ReadoutText() const
{
    const QString s = QStringLiteral("000") + QString::asprintf("%.1f", static_cast<double>(m_fValue));
    return s.right(m_nReadoutDigits + 2);
}

unsigned CGaugeModel::SegmentsLit(QChar c)
{
    // Bits: 0 top, 1 upper right, 2 lower right, 3 bottom, 4 lower left, 5 upper left, 6 middle.
    static const unsigned an[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x27, 0x7F, 0x6F};
    if (c == '-')
        return 0x40;
    if (c >= '0' && c <= '9')
        return an[c.unicode() - '0'];
    return 0;
}

int CGaugeModel::ClickBearingTenths(QPointF p, const QRectF& face)
{
    const double cx = face.x() + face.width() / 2, cy = face.y() + face.height() / 2;
    const double dx = p.x() - cx, dy = p.y() - cy;
    if (std::sqrt(dx * dx + dy * dy) > face.width() / 2)
        return -1;
    double b = std::atan2(dy, dx) * 57.29577951308232 + 90.0;
    b += 360.0;
    if (b >= 360.0)
        b -= 360.0;
    if (b >= 360.0)
        b -= 360.0;
    return static_cast<int>(b * 10 + 0.5);
}
