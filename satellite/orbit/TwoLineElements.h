#pragma once
// Reading of two-line element sets.
//
// Layout (columns 1-based, as published by the element services):
//   line 1: 1 NNNNNC YYLLLPPP YYDDD.DDDDDDDD +.NNNNNNNN +NNNNN-N +NNNNN-N N NNNNC
//     1 line number "1"; 3-7 catalogue number; 8 classification; 10-17 launch designator;
//     19-20 epoch year (57-99 -> 19xx, else 20xx); 21-32 epoch day of year with fraction;
//     34-43 first derivative of mean motion / 2 (rev/day^2); 45-52 second derivative / 6
//     (implied decimal point, signed exponent); 54-61 drag term B* (same form, 1/earth radii);
//     63 ephemeris type; 65-68 element number; 69 checksum.
//   line 2: 2 NNNNN III.IIII RRR.RRRR EEEEEEE PPP.PPPP MMM.MMMM NN.NNNNNNNNRRRRRC
//     1 "2"; 3-7 catalogue number; 9-16 inclination (deg); 18-25 right ascension of the
//     node (deg); 27-33 eccentricity (implied leading "0."); 35-42 argument of perigee (deg);
//     44-51 mean anomaly (deg); 53-63 mean motion (rev/day); 64-68 revolution number;
//     69 checksum.
// Checksum: the sum of all digits of columns 1-68, each "-" counting 1, modulo 10.

#include "satellite/orbit/Sgp4.h"

#include <string>
#include <string_view>

namespace zlv::orbit {

enum class TleProblem {
    None,
    LineLength,      // a line is not 69 characters long
    LineNumber,      // line 1 does not start "1 " or line 2 "2 "
    CatalogueMismatch,
    Checksum,
    BadField,        // a field is not a number where one must be
    BadValue,        // a value out of its range (eccentricity, mean motion...)
    EpochTooOld,
};

struct TwoLineElements {
    std::string name;
    std::string catalogue;  // five characters
    MeanElements elements;
};

// Element sets whose epoch lies further back than this are refused as too old.
constexpr double kMaxElementAgeDays = 3652.5;

// Checksum digit of the first 68 columns of a line.
int tleChecksum(std::string_view line);

// Parses an element set. With `strict` the line lengths, line numbers, checksums and
// the matching catalogue numbers are checked; without it only the fields are read
// (trailing text after column 69 is ignored), as the verification sets need.
TleProblem parseTwoLineElements(std::string_view line1, std::string_view line2,
                                TwoLineElements& out, bool strict);

// Julian date (whole .5 part and fraction) of a two-digit year and day of year.
void tleEpochToJulian(int twoDigitYear, double dayOfYear, double& jdWhole, double& jdFrac);

}  // namespace zlv::orbit
