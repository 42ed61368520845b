#include "station/ui/widgets/AquaGauge.h"

#include <QHeaderView>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr double kRad = 3.14159265358979323846 / 180.0;

// Segment polygons as fractions of the digit height (top, upper right, lower right,
// bottom, lower left, upper left, middle).
const std::vector<std::vector<QPointF>>& Segments()
{
    static const std::vector<std::vector<QPointF>> a = {
        {{0.17948718, 0.06666667}, {0.64102566, 0.06666667}, {0.5641026, 0.13333334}, {0.24358974, 0.13333334}},
        {{0.64102566, 0.093333334}, {0.59615386, 0.45333338}, {0.53846157, 0.4266667}, {0.5769231, 0.14666668}},
        {{0.5897436, 0.48000002}, {0.55769235, 0.8466667}, {0.4871795, 0.79333335}, {0.525641, 0.5133333}},
        {{0.47435898, 0.80666673}, {0.53846157, 0.86666673}, {0.083333336, 0.86666673}, {0.14102565, 0.80666673}},
        {{0.14102565, 0.7866667}, {0.06410257, 0.8466667}, {0.108974375, 0.48000002}, {0.17948718, 0.5133333}},
        {{0.1923077, 0.4266667}, {0.11538462, 0.45333338}, {0.16666667, 0.086666666}, {0.23076925, 0.14666668}},
        {{0.12820514, 0.4666667}, {0.19871795, 0.43333337}, {0.5320513, 0.43333337}, {0.5769231, 0.4666667},
         {0.525641, 0.5}, {0.18589744, 0.5}},
    };
    return a;
}
}  // namespace

CAquaGuage::CAquaGuage(QWidget* pParent) : QWidget(pParent)
{
}

void CAquaGuage::InitAzimuthDial()
{
    m_model.InitAzimuthDial();
    update();
}

void CAquaGuage::SetValue(float fValue)
{
    if (m_model.SetValue(fValue))
        update();
}

void CAquaGuage::SetDialColour(QRgb c)
{
    m_dial = QColor::fromRgba(c);
    update();
}

void CAquaGuage::SetForeColour(QRgb c)
{
    m_fore = QColor::fromRgba(c);
    update();
}

void CAquaGuage::SetRimColour(QRgb c)
{
    m_rim = QColor::fromRgba(c);
    update();
}

void CAquaGuage::SetGlossiness(float fPercent)
{
    m_model.SetGlossiness(fPercent);
    update();
}

int CAquaGuage::GaugeSize() const
{
    return m_bKeepSquare ? std::min(width(), height()) : width();
}

void CAquaGuage::DrawDigit(QPainter& p, QChar c, double x, double y, double h)
{
    const unsigned nLit = CGaugeModel::SegmentsLit(c);
    for (size_t i = 0; i < Segments().size(); ++i) {
        QPolygonF poly;
        for (const QPointF& f : Segments()[i])
            poly << QPointF(x + f.x() * h, y + f.y() * h);
        QColor colour = m_fore;
        colour.setAlpha((nLit >> i) & 1u ? 255 : 0x0F);
        p.setBrush(colour);
        p.drawPolygon(poly);
    }
}

void CAquaGuage::paintEvent(QPaintEvent*)
{
    if (!m_model.m_bPaintingEnabled)
        return;
    const int S = GaugeSize();
    const int H = m_bKeepSquare ? S : height();
    const QRectF face = CGaugeModel::FaceRect(S, H);
    const QPointF centre = face.center();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_dial);
    p.drawEllipse(QRectF(0, 0, S, H));
    QColor rim = m_rim;
    rim.setAlpha(0x64);
    p.setPen(QPen(rim, 0.025 * face.width()));
    p.drawEllipse(face);
    p.setPen(QPen(m_rim, 1));
    p.drawEllipse(face);

    const double r = face.width() * 0.5 - 6 * static_cast<int>(S * 0.01);
    for (const auto& t : m_model.Ticks()) {
        const double a = t.dAngle * kRad;
        const double len = t.bMajor ? 0.05 * S : 0.02 * S;
        p.setPen(QPen(m_fore, t.bMajor ? 0.02 * S : 0.01 * S));
        p.drawLine(QPointF(centre.x() + std::cos(a) * r, centre.y() + std::sin(a) * r),
                   QPointF(centre.x() + std::cos(a) * (r - len), centre.y() + std::sin(a) * (r - len)));
    }
    QFont numberFont(QStringLiteral("Tahoma"));
    numberFont.setPixelSize(std::max(1, S / 23));
    p.setFont(numberFont);
    p.setPen(m_fore);
    for (const auto& label : m_model.Numbers(S, face.width(), centre)) {
        const double w = p.fontMetrics().horizontalAdvance(label.strText);
        p.drawText(QPointF(label.centre.x() - w / 2, label.centre.y() + p.fontMetrics().ascent()), label.strText);
    }

    // Readout and caption.
    const double h = H * 0.083333336;
    const QString strReadout = m_model.ReadoutText();
    const double Wr = m_model.m_nReadoutDigits * 0.06 * S + 0.032 * S + 0.012 * S + 0.06 * S + 0.032 * S;
    const double xBox = 0.5 * S - 0.5 * Wr;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(0x1E808080));
    p.drawRect(QRectF(xBox, 0.23 * face.height(), Wr, H / 9.0));
    double x = xBox + 0.032 * S - (m_model.m_fValue < 0 ? 0.05882353 * face.width() : 0.0);
    const double y = 0.25 * face.height();
    for (QChar c : strReadout) {
        if (c == '.') {
            p.setBrush(m_fore);
            p.drawEllipse(QRectF(x + 0.64102566 * h - (15 * S) / 250, y + 0.8000001 * h, 0.10989012 * h, 0.10989012 * h));
            continue;
        }
        DrawDigit(p, c, x, y, h);
        x += (15 * S) / 250;
    }
    QFont captionFont(QStringLiteral("Tahoma"));
    captionFont.setPixelSize(std::max(1, S / 20));
    p.setFont(captionFont);
    p.setPen(m_fore);
    const double wc = p.fontMetrics().horizontalAdvance(m_model.m_strCaption);
    p.drawText(QPointF(0.5 * S - 0.5 * wc, static_cast<int>(face.height() * 0.6666667) + p.fontMetrics().ascent()),
               m_model.m_strCaption);

    // Needle and hub.
    const double a = m_model.NeedleAngle() * kRad;
    const double L = 0.5 * S - 0.12 * S, sh = 0.09 * S;
    auto at = [&](double ang, double rad) { return QPointF(centre.x() + std::cos(ang) * rad, centre.y() + std::sin(ang) * rad); };
    QPolygonF needle;
    needle << at(a, L) << at(a + 20 * kRad, sh) << centre << at(a - 20 * kRad, sh) << at(a - 0.02, L);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fore);
    p.drawPolygon(needle);
    QLinearGradient bevel(at(a, L), centre);
    bevel.setColorAt(0, QColor::fromRgba(0xFF708090));
    bevel.setColorAt(1, m_fore);
    p.setBrush(bevel);
    p.drawPolygon(QPolygonF() << at(a, L) << at(a + 20 * kRad, sh) << centre);
    QLinearGradient hub(face.topLeft(), face.bottomLeft());
    QColor dial = m_dial;
    dial.setAlpha(0x64);
    hub.setColorAt(0, Qt::black);
    hub.setColorAt(1, dial);
    p.setBrush(hub);
    p.drawEllipse(centre, 0.1 * S, 0.1 * S);
    QLinearGradient cap(face.topLeft(), face.bottomRight());
    cap.setColorAt(0, QColor::fromRgba(0xFF708090));
    cap.setColorAt(1, Qt::black);
    p.setBrush(cap);
    p.drawEllipse(centre, S / 14.0, S / 14.0);

    if (m_bGlare) {
        const double w = face.width(), fh = face.height();
        QLinearGradient gloss(QPointF(0, face.y() + 0.07 * fh), QPointF(0, face.y() + 0.77 * fh));
        gloss.setColorAt(0, QColor(255, 255, 255, static_cast<int>(m_model.m_fGlareAlpha)));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(gloss);
        p.drawEllipse(QRectF(face.x() + 0.1 * w, face.y() + 0.07 * fh, 0.8 * w, 0.7 * fh));
    }
}

void CAquaGuage::mouseReleaseEvent(QMouseEvent* pEvent)
{
    const int S = GaugeSize();
    const int n = CGaugeModel::ClickBearingTenths(pEvent->position(), CGaugeModel::FaceRect(S, m_bKeepSquare ? S : height()));
    if (n >= 0)
        emit Clicked(n);
}
