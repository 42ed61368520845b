#pragma once

// Day and night shading of a plate-carree world picture: every pixel on the day side of
// the terminator is lightened, every pixel on the night side darkened, the pixels on the
// terminator keep their colour (the grey line).
//
// Pixel buffers (CPixelBuffer): rows from the top of the picture, each row `stride`
// bytes; 32-bit pixels are bytes blue, green, red, unused (QImage::Format_RGB32 on a
// little-endian machine); 24-bit pixels blue, green, red; 16-bit pixels 0RRRRRGGGGGBBBBB
// (5-5-5) little-endian. Other depths are left alone.
//
// Colour tables (shared, 64 x 64 x 64 entries of 32 bits, built once): index
// i * 4096 + j * 64 + k with i, j, k the 6-bit values (channel / 4) of red, green and blue;
// the entry holds the new red in its low byte, green in the next, blue in the byte above.

#include "station/ui/Sunlight.h"

#include <cstdint>

struct CPixelBuffer {
    unsigned char* pBits = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    int nStride = 0;
    int nBitsPerPixel = 32;
};

namespace TerminatorShading {
// Builds the shared lightening and darkening tables (once per process).
void BuildShadeTables();
// The table entries (the tables are built when missing).
uint32_t LightenEntry(int nIndex);
uint32_t DarkenEntry(int nIndex);

// The terminator row of a column: int((180 - (latitude + 90)) / 180 * height + 0.5).
int TerminatorRow(float fLatitude, int nHeight);

// Shades the buffer through the colour tables for the sun's position.
void Shade(CSunlight& sun, CPixelBuffer& buffer);
// Shades with the given strengths: lightened v' = int((255 - v) * fLight + v + 0.5),
// darkened v' = int(v * fDark + 0.5).
void ShadeWithFactors(CSunlight& sun, CPixelBuffer& buffer, float fLight, float fDark);
}  // namespace TerminatorShading
