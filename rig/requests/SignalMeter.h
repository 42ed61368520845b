#pragma once

// The S-meter's texts and the per-model calibration that the signal-meter request uses.

#include <QString>
#include <functional>

// Per-model S-meter calibration: the reading of S0 (offset) and the readings per 6 dB.
struct SMeterCalibration {
    int nOffset = 0;
    int nScale = 12;  // values below 1 become 12
};

// The program installs where calibrations come from (its profile); without a loader every
// model has the defaults. Read again on every signal-meter request.
using SMeterCalibrationLoader = std::function<SMeterCalibration(const QString& strModel)>;
void SetSMeterCalibrationLoader(SMeterCalibrationLoader fnLoader);
SMeterCalibration LoadSMeterCalibration(const QString& strModel);

// Display ("S7", "S9+20") and spoken ("S 7", "S 9 + 20 d b") texts of a needle position.
// In decibel mode the position is decibels above S0 (6 dB per S unit, S9 at 54 dB);
// otherwise positions 1-9 are S units and each step above 9 is nStepDb decibels.
void SMeterTexts(int nPosition, bool bDecibelMode, int nStepDb, QString& strDisplay, QString& strSpoken);
