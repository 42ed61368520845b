#pragma once

// Icom status read-outs: a CI-V value the radio panel shows as a short status text, either
// an on/off indicator or a number scaled to display units. Per model, built once at start-up.

#include "rig/cat/RadioItemGroup.h"

#include <QString>
#include <cstdint>

class CConnection;

class CCIVStatusText {
public:
    CCIVStatusText(const char16_t* pszName, uint8_t nCmd, uint8_t nSubCmd) : m_pszName(pszName), m_nCmd(nCmd), m_nSubCmd(nSubCmd) {}
    virtual ~CCIVStatusText() = default;
    CCIVStatusText(const CCIVStatusText&) = delete;
    CCIVStatusText& operator=(const CCIVStatusText&) = delete;

    // Reads the value through the connection and gives the display text and the on flag.
    virtual void Evaluate(CConnection& connection, QString& strText, int& nFlag) const = 0;
    // The definition text of the entry.
    virtual QString Describe() const = 0;

    QString Name() const { return QString::fromUtf16(m_pszName); }

    const char16_t* m_pszName;
    uint8_t m_nCmd;
    uint8_t m_nSubCmd;
};

// On when the reading equals the on value; the off value is only described.
class CCIVStatusTextIndicator : public CCIVStatusText {
public:
    CCIVStatusTextIndicator(const char16_t* pszName, uint8_t nCmd, uint8_t nSubCmd, uint8_t nOnValue, uint8_t nOffValue)
        : CCIVStatusText(pszName, nCmd, nSubCmd), m_nOnValue(nOnValue), m_nOffValue(nOffValue)
    {
    }
    void Evaluate(CConnection& connection, QString& strText, int& nFlag) const override;
    QString Describe() const override;
    // The flag for a reading.
    int FlagFor(uint32_t nReading) const { return nReading == m_nOnValue ? 1 : 0; }

    uint8_t m_nOnValue;
    uint8_t m_nOffValue;
};

// "name: value" with value = (reading - raw at base) / counts per unit + base; always on.
class CCIVStatusTextComputed : public CCIVStatusText {
public:
    CCIVStatusTextComputed(const char16_t* pszName, uint8_t nCmd, uint8_t nSubCmd, double dBase, double dRawAtBase,
                           double dCountsPerUnit)
        : CCIVStatusText(pszName, nCmd, nSubCmd), m_dBase(dBase), m_dRawAtBase(dRawAtBase), m_dCountsPerUnit(dCountsPerUnit)
    {
    }
    void Evaluate(CConnection& connection, QString& strText, int& nFlag) const override;
    QString Describe() const override;
    // The display text for a reading.
    QString TextFor(uint32_t nReading) const;

    double m_dBase;
    double m_dRawAtBase;
    double m_dCountsPerUnit;
};

using StatusTextMap = RadioItemMap<CCIVStatusText>;
using StatusTextGroup = RadioItemGroup<CCIVStatusText>;

// The table, built during start-up (17 models, 41 texts).
const StatusTextMap& CIVStatusTextTable();
extern const StatusTextMap& g_mapCIVStatusTexts;

// The model's texts, or none.
const StatusTextGroup* FindCIVStatusTexts(const QString& strModel);

// Evaluates every text of the model in group order and appends texts and flags; false
// (nothing sent) when the model has none.
bool EvaluateCIVStatusTexts(CConnection& connection, const QString& strModel, QStringList& lstTexts, QList<int>& lstFlags);
