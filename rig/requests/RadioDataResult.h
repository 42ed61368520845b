#pragma once

// The result of one radio request: built by the request dispatcher on "CommsThread" and
// handed, with the event that carries it, to the radio window, which then owns it.
//
// Every number starts at 0 and every text and list empty; a request fills only its fields
// (see the dispatcher). A failed read leaves its fields at 0 / empty, except the slider
// value, which is -1 when not known, and the frequency, 0 when not known.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

struct RadioDataResult {
    int m_nType = 0;             // request type; a 1016 (set dropdown) reports as 1003
    uint32_t m_nFreqA = 0;       // first VFO of a both-VFO read
    uint32_t m_nFreqB = 0;       // second VFO of a both-VFO read
    uint32_t m_nFrequency = 0;   // current VFO; 0 = unknown
    int32_t m_nFlags = 0;        // bit 31: m_nFreqA/B valid; 1006/1015: the slider's table index
    uint32_t m_nMeterValue = 0;  // main receiver's signal reading
    uint32_t m_nMeterAux = 0;    // main needle position, never above m_nMeterScale
    uint32_t m_nMeterScale = 0;  // full scale of the main meter; 0 = no meter
    int32_t m_nSubMeterValue = 0;
    int32_t m_nSubMeterAux = 0;
    int32_t m_nSubMeterScale = 0;  // 0 = no sub meter
    int32_t m_nSliderValue = 0;    // 1006/1015: raw slider value, -1 = unknown
    uint32_t m_nVfo = 0;           // the VFO selector the request used
    QString m_strName;             // copy of the request's argument
    QString m_strFreqA;
    QString m_strFreqB;
    QString m_strFrequency;
    QString m_strMeterLabel;  // display text of the main signal reading ("S9+10")
    QString m_strMeterText;   // spoken text of it ("S 9 + 10 d b")
    QString m_strSubMeterLabel;
    QString m_strSubMeterText;
    QList<int> m_anValues;  // one value per entry of m_astrNames (button states 1/0, status marks)
    QList<uint32_t> m_anMeterValues;
    QList<uint32_t> m_anMeterScales;
    QStringList m_astrNames;
    QStringList m_astrMeterNames;
    QStringList m_astrDropdownNames;
    QStringList m_astrDropdownValues;

    // Bit 31 of m_nFlags for the frequency requests.
    static constexpr int32_t kBothVfosValid = INT32_MIN;
};

// The display text of a frequency: the decimal hertz with "." before the last 3 digits when
// there are more than 3, and again before the last 7 characters when the text is then longer
// than 7 (14074000 -> "14.074.000", 7000 -> "7.000", 500 -> "500").
QString FrequencyDisplayText(uint32_t nHz);
