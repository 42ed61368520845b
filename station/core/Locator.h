#pragma once

// Maidenhead grid locators and great-circle distance and bearing.
//
// Longitude and latitude are degrees, longitude positive east, latitude positive north.
// A locator is 4 characters (field letters, square digits) or 6 (plus subsquare letters);
// the character U+00D8 is accepted in place of the digit 0 in the two square positions.
// Distances are on a sphere of radius 6378 km; bearings are degrees clockwise from north,
// above 0 up to and including 360.

#include <QString>

// True for a valid 4- or 6-character locator in capital letters: "A"-"R" twice, "0"-"9"
// (or U+00D8) twice, then optionally "A"-"X" twice.
bool IsValidLocator(const QString& strLocator);

// The centre of the square or subsquare. The text is cut to 6 characters, U+00D8 in a
// square position is read as "0", and small letters are accepted. Returns false and sets
// both outputs to 0 when the text is not a locator.
bool LocatorToLatLon(const QString& strLocator, double& dLongitude, double& dLatitude);

// The 6-character locator of a position: capital field letters, digits, small subsquare
// letters. Longitudes of 180 or more and below -180 are wrapped once; nothing is clamped.
QString LatLonToLocator(double dLongitude, double dLatitude);

// Distance and initial bearing from point 1 to point 2.
void GreatCircleDistanceBearing(double dLongitude1, double dLatitude1, double dLongitude2, double dLatitude2,
                                double& dBearing, double& dKilometres, double& dMiles);

// LocatorToLatLon of both locators, then GreatCircleDistanceBearing from the first to the
// second. Returns false, with all outputs 0, when either text is not a locator.
bool LocatorDistanceBearing(const QString& strLocator1, const QString& strLocator2, double& dBearing,
                            double& dKilometres, double& dMiles);
