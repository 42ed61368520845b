#include "station/ui/TerminatorShading.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace TerminatorShading {
namespace {

constexpr int kTableSize = 64 * 64 * 64;
std::vector<uint32_t> g_aLighten;
std::vector<uint32_t> g_aDarken;
std::once_flag g_tablesBuilt;

int LightValue(int v)
{
    return static_cast<int>(static_cast<float>(255 - v) * 0.15f + static_cast<float>(v) + 0.5f);
}

int DarkValue(int v)
{
    return static_cast<int>(static_cast<float>(v) * 0.85f + 0.5f);
}

enum class Side { Light, Dark };

// Applies one transformation of (red, green, blue) to the pixel at the column and row.
template <typename Fn>
void TransformPixel(CPixelBuffer& buf, int nColumn, int nRow, Fn fn)
{
    if (nRow < 0 || nRow >= buf.nHeight || nColumn < 0 || nColumn >= buf.nWidth)
        return;
    unsigned char* p = buf.pBits + static_cast<size_t>(nRow) * buf.nStride;
    switch (buf.nBitsPerPixel) {
    case 32:
    case 24: {
        p += static_cast<size_t>(nColumn) * (buf.nBitsPerPixel / 8);
        int r = p[2], g = p[1], b = p[0];
        fn(r, g, b, 8);
        p[0] = static_cast<unsigned char>(b);
        p[1] = static_cast<unsigned char>(g);
        p[2] = static_cast<unsigned char>(r);
        break;
    }
    case 16: {
        p += static_cast<size_t>(nColumn) * 2;
        const unsigned v = p[0] | (p[1] << 8);
        int r = (v >> 10) & 0x1F, g = (v >> 5) & 0x1F, b = v & 0x1F;
        fn(r, g, b, 5);
        const unsigned w = ((r & 0x1F) << 10) | ((g & 0x1F) << 5) | (b & 0x1F);
        p[0] = static_cast<unsigned char>(w & 0xFF);
        p[1] = static_cast<unsigned char>(w >> 8);
        break;
    }
    default:
        break;
    }
}

// Runs fnPixel(column, row, side) for every shaded pixel of the picture.
template <typename Fn>
void ForEachShadedPixel(CSunlight& sun, const CPixelBuffer& buf, Fn fnPixel)
{
    const int W = buf.nWidth;
    const int H = buf.nHeight;
    for (int i = 0; i < W; ++i) {
        const float fLongitude = static_cast<float>(i * 360.0 / W - 180.0);
        bool bNorthern = false;
        const float fLat = sun.TerminatorLatitude(fLongitude, bNorthern);
        const int t = TerminatorRow(fLat, H);
        if (bNorthern) {
            for (int r = 0; r < t && r < H; ++r)
                fnPixel(i, r, Side::Light);
            for (int r = std::max(t + 1, 0); r < H; ++r)
                fnPixel(i, r, Side::Dark);
        } else {
            for (int r = std::max(t, 0); r < H; ++r)
                fnPixel(i, r, Side::Light);
            for (int r = 0; r <= t - 2 && r < H; ++r)
                fnPixel(i, r, Side::Dark);
        }
    }
}

}  // namespace

void BuildShadeTables()
{
    std::call_once(g_tablesBuilt, [] {
        g_aLighten.resize(kTableSize);
        g_aDarken.resize(kTableSize);
        for (int i = 0; i < 64; ++i)
            for (int j = 0; j < 64; ++j)
                for (int k = 0; k < 64; ++k) {
                    const int a = 4 * i, b = 4 * j, c = 4 * k;
                    const int n = i * 4096 + j * 64 + k;
                    g_aLighten[n] = static_cast<uint32_t>(LightValue(c) * 65536 + LightValue(b) * 256 + LightValue(a));
                    g_aDarken[n] = static_cast<uint32_t>(DarkValue(c) * 65536 + DarkValue(b) * 256 + DarkValue(a));
                }
    });
}

uint32_t LightenEntry(int nIndex)
{
    BuildShadeTables();
    return g_aLighten.at(nIndex);
}

uint32_t DarkenEntry(int nIndex)
{
    BuildShadeTables();
    return g_aDarken.at(nIndex);
}

int TerminatorRow(float fLatitude, int nHeight)
{
    const float fFromTop = 180.0f - (fLatitude + 90.0f);
    return static_cast<int>(static_cast<double>(fFromTop) / 180.0 * nHeight + 0.5);
}

void Shade(CSunlight& sun, CPixelBuffer& buffer)
{
    if (!buffer.pBits || (buffer.nBitsPerPixel != 16 && buffer.nBitsPerPixel != 24 && buffer.nBitsPerPixel != 32))
        return;
    BuildShadeTables();
    ForEachShadedPixel(sun, buffer, [&](int c, int r, Side side) {
        TransformPixel(buffer, c, r, [&](int& red, int& green, int& blue, int nBits) {
            const int shift = nBits == 8 ? 2 : -1;  // 8-bit channel / 4, or 5-bit channel * 2
            auto six = [&](int v) { return shift > 0 ? v >> 2 : v << 1; };
            const int n = six(red) * 4096 + six(green) * 64 + six(blue);
            const uint32_t e = side == Side::Light ? g_aLighten[n] : g_aDarken[n];
            int nr = e & 0xFF, ng = (e >> 8) & 0xFF, nb = (e >> 16) & 0xFF;
            if (nBits == 5) {
                nr >>= 3;
                ng >>= 3;
                nb >>= 3;
            }
            red = nr;
            green = ng;
            blue = nb;
        });
    });
}

void ShadeWithFactors(CSunlight& sun, CPixelBuffer& buffer, float fLight, float fDark)
{
    if (!buffer.pBits || (buffer.nBitsPerPixel != 16 && buffer.nBitsPerPixel != 24 && buffer.nBitsPerPixel != 32))
        return;
    ForEachShadedPixel(sun, buffer, [&](int c, int r, Side side) {
        TransformPixel(buffer, c, r, [&](int& red, int& green, int& blue, int nBits) {
            auto apply = [&](int v) {
                if (nBits == 5)
                    v <<= 3;
                const float f = static_cast<float>(v);
                int w = side == Side::Light ? static_cast<int>((255.0f - f) * fLight + f + 0.5f)
                                            : static_cast<int>(f * fDark + 0.5f);
                w = std::clamp(w, 0, 255);
                return nBits == 5 ? w >> 3 : w;
            };
            red = apply(red);
            green = apply(green);
            blue = apply(blue);
        });
    });
}

}  // namespace TerminatorShading
