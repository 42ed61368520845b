#include "satellite/orbit/TwoLineElements.h"

#include <cmath>
#include <cstdlib>

namespace zlv::orbit {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg2Rad = kPi / 180.0;
constexpr double kMinPerDay = 1440.0;

// Columns [first, last] (1-based) of a line, or an empty view past its end.
std::string_view cols(std::string_view line, size_t first, size_t last)
{
    if (first - 1 >= line.size())
        return {};
    return line.substr(first - 1, std::min(last, line.size()) - (first - 1));
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// A decimal number filling the whole field; an all-blank field is 0 when allowed.
bool readDouble(std::string_view field, double& out, bool blankIsZero = true)
{
    const std::string_view t = trim(field);
    if (t.empty()) {
        out = 0.0;
        return blankIsZero;
    }
    std::string s(t);
    for (char c : s) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'))
            return false;
    }
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// A field written with an implied leading decimal point and a signed power of ten:
// "+NNNNN-N" or " NNNNN-N" meaning +0.NNNNN x 10^-N.
bool readExponential(std::string_view field, double& out)
{
    std::string s;
    for (char c : field)
        if (c != ' ')
            s.push_back(c);
    if (s.empty()) {
        out = 0.0;
        return true;
    }
    double sign = 1.0;
    if (s[0] == '-' || s[0] == '+') {
        sign = s[0] == '-' ? -1.0 : 1.0;
        s.erase(0, 1);
    }
    if (s.size() < 2)
        return false;
    const char es = s[s.size() - 2];
    const char ed = s[s.size() - 1];
    std::string mant = s.substr(0, s.size() - 2);
    if ((es != '-' && es != '+') || !std::isdigit(static_cast<unsigned char>(ed)) || mant.empty())
        return false;
    for (char c : mant)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    const double m = std::strtod(("0." + mant).c_str(), nullptr);
    const int e = (ed - '0') * (es == '-' ? -1 : 1);
    out = sign * m * std::pow(10.0, e);
    return true;
}

bool allDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}
}  // namespace

int tleChecksum(std::string_view line)
{
    int sum = 0;
    for (size_t i = 0; i < 68 && i < line.size(); ++i) {
        const char c = line[i];
        if (c >= '0' && c <= '9')
            sum += c - '0';
        else if (c == '-')
            sum += 1;
    }
    return sum % 10;
}

void tleEpochToJulian(int twoDigitYear, double dayOfYear, double& jdWhole, double& jdFrac)
{
    const int year = twoDigitYear < 57 ? twoDigitYear + 2000 : twoDigitYear + 1900;
    // Julian date of 0 January of the year at 0h.
    const double jdJan0 = 367.0 * year - std::floor(7.0 * (year + std::floor(10.0 / 12.0)) * 0.25) +
                          std::floor(275.0 / 9.0) + 0.0 + 1721013.5;
    const double whole = std::floor(dayOfYear);
    jdWhole = jdJan0 + whole;
    jdFrac = dayOfYear - whole;
}

TleProblem parseTwoLineElements(std::string_view line1, std::string_view line2,
                                TwoLineElements& out, bool strict)
{
    if (strict) {
        line1 = trim(line1);
        line2 = trim(line2);
        if (line1.size() != 69 || line2.size() != 69)
            return TleProblem::LineLength;
    } else if (line1.size() < 64 || line2.size() < 63) {
        return TleProblem::LineLength;
    }
    if (line1.substr(0, 2) != "1 " || line2.substr(0, 2) != "2 ")
        return TleProblem::LineNumber;
    const std::string_view cat1 = cols(line1, 3, 7);
    const std::string_view cat2 = cols(line2, 3, 7);
    if (strict) {
        if (cat1 != cat2)
            return TleProblem::CatalogueMismatch;
        if (tleChecksum(line1) != line1[68] - '0' || tleChecksum(line2) != line2[68] - '0')
            return TleProblem::Checksum;
        if (!allDigits(trim(cat1)))
            return TleProblem::BadField;
    }
    out.catalogue = std::string(trim(cat1));

    MeanElements& e = out.elements;
    double year = 0, days = 0, ndot = 0, nddot = 0, bstar = 0;
    double incl = 0, node = 0, argp = 0, mo = 0, no = 0;
    const std::string_view yearField = trim(cols(line1, 19, 20));
    if (!allDigits(yearField) || !readDouble(yearField, year) ||
        !readDouble(cols(line1, 21, 32), days, false) || !readDouble(cols(line1, 34, 43), ndot) ||
        !readExponential(cols(line1, 45, 52), nddot) ||
        !readExponential(cols(line1, 54, 61), bstar))
        return TleProblem::BadField;
    const std::string_view eccField = trim(cols(line2, 27, 33));
    if (!readDouble(cols(line2, 9, 16), incl, false) || !readDouble(cols(line2, 18, 25), node, false) ||
        !allDigits(eccField) || !readDouble(cols(line2, 35, 42), argp, false) ||
        !readDouble(cols(line2, 44, 51), mo, false) || !readDouble(cols(line2, 53, 63), no, false))
        return TleProblem::BadField;
    const double ecc = std::strtod(("0." + std::string(eccField)).c_str(), nullptr);
    (void)ndot;
    (void)nddot;

    if (days < 1.0 || days >= 367.0 || no <= 0.0 || ecc >= 1.0 || incl < 0.0 || incl > 180.0)
        return TleProblem::BadValue;

    tleEpochToJulian(static_cast<int>(year), days, e.epochJdWhole, e.epochJdFrac);
    const double xpdotp = kMinPerDay / (2.0 * kPi);  // rev/day -> rad/min
    e.bstar = bstar;
    e.inclination = incl * kDeg2Rad;
    e.raan = node * kDeg2Rad;
    e.eccentricity = ecc;
    e.argPerigee = argp * kDeg2Rad;
    e.meanAnomaly = mo * kDeg2Rad;
    e.meanMotion = no / xpdotp;
    return TleProblem::None;
}

}  // namespace zlv::orbit
