#include "station/ui/AzimuthalProjection.h"

#include "station/core/Locator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double kPi = 3.141592654;
constexpr double kRadPerDeg = 0.017453292522222223;
constexpr double kDegPerRad = 57.29577950560105;
constexpr double kHalfCircumferenceKm = 20037.077947212;
}  // namespace

void CAzimuthalProjection::SetHomeLocator(const QString& strLocator)
{
    double dLon = 0.0, dLat = 0.0;
    if (!LocatorToLatLon(strLocator.trimmed(), dLon, dLat)) {
        dLon = 0.0;
        dLat = 0.0;
    }
    SetHome(dLat, dLon);
}

void CAzimuthalProjection::SetHome(double dLatitude, double dLongitude)
{
    if (dLatitude != m_dHomeLat || dLongitude != m_dHomeLon)
        DiscardTable();
    m_dHomeLat = dLatitude;
    m_dHomeLon = dLongitude;
}

int CAzimuthalProjection::RadiusFor(int nWidth, int nHeight)
{
    return std::min((nHeight - 1) / 2, (nWidth - 1) / 2);
}

void CAzimuthalProjection::BuildTable(int W, int H)
{
    const int R = RadiusFor(W, H);
    m_nSide = 2 * R;
    m_nTableWidth = W;
    m_nTableHeight = H;
    const size_t n = static_cast<size_t>(m_nSide) * m_nSide;
    m_anSourceColumn.assign(n, -1);
    m_anSourceRow.assign(n, -1);
    if (R <= 0)
        return;
    const double phi0 = m_dHomeLat * kPi / 180.0;
    const double lambda0 = m_dHomeLon * kPi / 180.0;
    for (int c = 0; c < m_nSide; ++c) {
        for (int r = 0; r < m_nSide; ++r) {
            const double x = static_cast<double>(c - R) / R;
            const double y = static_cast<double>(r - R) / R;
            const double rho = std::sqrt(x * x + y * y);
            const double theta = std::atan2(y, x) + 1.570796327 - m_dRotation * kRadPerDeg;
            const double q = rho * 100.0 / m_nZoom;
            if (!(rho < 1.0 && q < 1.0))
                continue;
            const double sigma = q * kPi;
            const double phi = std::asin(std::sin(phi0) * std::cos(sigma) +
                                         std::cos(phi0) * std::sin(sigma) * std::cos(theta));
            double lambda = std::fmod(lambda0 +
                                          std::atan2(std::sin(theta) * std::sin(sigma) * std::cos(phi0),
                                                     std::cos(sigma) - std::sin(phi0) * std::sin(phi)) +
                                          kPi,
                                      6.283185308) -
                            kPi;
            double dPhi = phi * kDegPerRad;
            double dLambda = lambda * kDegPerRad;
            while (dPhi > 90.0)
                dPhi -= 180.0;
            while (dPhi < -90.0)
                dPhi += 180.0;
            while (dLambda > 180.0)
                dLambda -= 360.0;
            while (dLambda < -180.0)
                dLambda += 360.0;
            const size_t k = static_cast<size_t>(c) * m_nSide + r;
            m_anSourceColumn[k] = static_cast<int>((W - 1) * (dLambda + 180.0) / 360.0 + 0.5);
            m_anSourceRow[k] = static_cast<int>((90.0 - dPhi) / 180.0 * (H - 1) + 0.5);
        }
    }
}

bool CAzimuthalProjection::SourceOf(int W, int H, int c, int r, int& nSourceColumn, int& nSourceRow)
{
    if (!HasTable() || m_nTableWidth != W || m_nTableHeight != H)
        BuildTable(W, H);
    if (c < 0 || r < 0 || c >= m_nSide || r >= m_nSide)
        return false;
    const size_t k = static_cast<size_t>(c) * m_nSide + r;
    nSourceColumn = m_anSourceColumn[k];
    nSourceRow = m_anSourceRow[k];
    return nSourceColumn >= 0;
}

bool CAzimuthalProjection::Project(const CPixelBuffer& src, CPixelBuffer& dst, uint32_t nBackgroundRgb)
{
    if (!src.pBits || !dst.pBits || src.nWidth != dst.nWidth || src.nHeight != dst.nHeight ||
        src.nBitsPerPixel != dst.nBitsPerPixel || (src.nBitsPerPixel != 16 && src.nBitsPerPixel != 32))
        return false;
    const int W = src.nWidth, H = src.nHeight;
    const int nBytes = src.nBitsPerPixel / 8;
    const unsigned char red = (nBackgroundRgb >> 16) & 0xFF, green = (nBackgroundRgb >> 8) & 0xFF,
                        blue = nBackgroundRgb & 0xFF;
    for (int r = 0; r < H; ++r) {
        unsigned char* p = dst.pBits + static_cast<size_t>(r) * dst.nStride;
        for (int c = 0; c < W; ++c, p += nBytes) {
            if (nBytes == 4) {
                p[0] = blue;
                p[1] = green;
                p[2] = red;
                p[3] = 0;
            } else {
                const unsigned w = ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3);
                p[0] = static_cast<unsigned char>(w & 0xFF);
                p[1] = static_cast<unsigned char>(w >> 8);
            }
        }
    }
    if (!HasTable() || m_nTableWidth != W || m_nTableHeight != H)
        BuildTable(W, H);
    for (int c = 0; c < m_nSide; ++c) {
        for (int r = 0; r < m_nSide; ++r) {
            const size_t k = static_cast<size_t>(c) * m_nSide + r;
            const int sc = m_anSourceColumn[k], sr = m_anSourceRow[k];
            if (sc < 0 || sc >= W || sr < 0 || sr >= H || c >= W || r >= H)
                continue;
            const unsigned char* ps = src.pBits + static_cast<size_t>(sr) * src.nStride + static_cast<size_t>(sc) * nBytes;
            unsigned char* pd = dst.pBits + static_cast<size_t>(r) * dst.nStride + static_cast<size_t>(c) * nBytes;
            if (nBytes == 4) {
                pd[0] = ps[0];
                pd[1] = ps[1];
                pd[2] = ps[2];
                pd[3] = 0;
            } else {
                pd[0] = ps[0];
                pd[1] = ps[1] & 0x7F;
            }
        }
    }
    return true;
}

bool CAzimuthalProjection::BearingAtPoint(int x, int y, int nAreaWidth, int nAreaHeight, int nMargin,
                                          double& dBearing) const
{
    const int r0 = std::min(nAreaWidth / 2, nAreaHeight / 2);
    if (r0 - nMargin <= 0)
        return false;
    const double k = 1.0 / (r0 - nMargin);
    const double dx = (x - r0) * k;
    const double dy = (y - r0) * k;
    if (!(std::sqrt(dx * dx + dy * dy) < 1.0))
        return false;
    double b = std::atan2(dy, dx) * kDegPerRad + (90.0 - m_dRotation);
    if (b < 0.0)
        b += 360.0;
    if (b > 360.0)
        b -= 360.0;
    dBearing = b;
    return true;
}

bool CAzimuthalProjection::MarkerPosition(double dLatitude, double dLongitude, int nAreaWidth, int nAreaHeight,
                                          int nMargin, int nBitmapWidth, int nBitmapHeight, int& x, int& y) const
{
    const int r0 = std::min(nAreaWidth / 2, nAreaHeight / 2);
    double dBearing = 0.0, dKm = 0.0, dMiles = 0.0;
    GreatCircleDistanceBearing(m_dHomeLon, m_dHomeLat, dLongitude, dLatitude, dBearing, dKm, dMiles);
    const double dScaled = m_nZoom / 100.0 * dKm;
    if (!(dScaled < kHalfCircumferenceKm))
        return false;
    const double rho = (r0 - nMargin) * dScaled / kHalfCircumferenceKm;
    const double angle = (dBearing - 90.0 + m_dRotation) * kRadPerDeg;
    // Rounded to the nearest pixel on both sides of the centre (adding 0.5 and truncating
    // would pull western and northern markers one pixel towards the centre).
    x = static_cast<int>(std::lround(std::cos(angle) * rho)) + r0 - nBitmapWidth / 2;
    y = static_cast<int>(std::lround(std::sin(angle) * rho)) + r0 - nBitmapHeight / 2;
    return true;
}

std::vector<CAzimuthalProjection::Spoke> CAzimuthalProjection::CompassSpokes(int nWidth, int nHeight,
                                                                              int nMargin) const
{
    std::vector<Spoke> aSpokes;
    const int r0 = std::min(nWidth / 2, nHeight / 2);
    const int nRing = r0 - nMargin;
    for (int e = 0; e < 360; e += 10) {
        const double a = e * kRadPerDeg - 1.570796327;
        Spoke s;
        s.nBearing = e;
        s.nEndX = r0 + static_cast<int>(std::lround(std::cos(a) * nRing));
        s.nEndY = r0 + static_cast<int>(std::lround(std::sin(a) * nRing));
        const int nLabel = ((e - static_cast<int>(m_dRotation) + 360) % 360 + 360) % 360;
        s.strLabel = QString::number(nLabel) + QChar(0x00B0);
        s.bLabelAbove = e < 91 || e > 270;
        s.dLabelRotation = s.bLabelAbove ? e + 360.0 : e + 180.0;
        aSpokes.push_back(s);
    }
    return aSpokes;
}
