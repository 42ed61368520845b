#pragma once

// What the program knows of a radio's built-in spectrum scope, and how each scope setting is
// sent: one class per protocol family (Icom CI-V, Kenwood text) and one per model group.
// One object per model class exists for the whole run; FindRadioCaps maps a model name to
// it. Every operation that talks to the radio takes the radio's connection last; the main
// scope flag is true for the main scope, false for the sub scope.
//
// Icom frames (bytes after the addresses; "sel" 00 main, 01 sub):
//   scope output 27 11 01/00 (acknowledged) · sweep speed 27 1A sel [0..2] · reference level
//   27 19 sel A B S (A: integer dB as BCD, B: tenths in the high nibble, S: 01 negative) ·
//   span 27 15 sel + 5 BCD bytes, least significant pair first · RBW 27 1F sel [0..2] ·
//   VBW 27 1D sel [0..1] · edge 27 16 sel [1..3] · mode 27 14 sel 00 centred / 01 fixed ·
//   centering 27 1C [value] · edges 27 1E range edge -> edge, lower (5 BCD), upper (5 BCD).
// Kenwood texts: "DD05"/"DD00", "BSB%1.1d", "BSC%3.3d" (level x 2 + 40), "BS3%1.1d" (mode),
//   "BS4%1.1d" (span code), "BS8%1.1d" (attenuator), "BS5%1.1u" (edge), "BSM%1.1d" (edges).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

class CConnection;

// One span choice: label, span in hertz, and the span's parameter index in the radio's scope
// command (-1 when the command takes the width itself).
struct CRadioCapsSpan {
    const char16_t* m_pszLabel;
    int64_t m_nSpanHz;
    int32_t m_nIndex;
};
using ScopeSpan = CRadioCapsSpan;

// One fixed-edge range: lower and upper edge in hertz, and its number.
struct ScopeEdge {
    int64_t m_nLowerHz = 0;
    int64_t m_nUpperHz = 0;
    uint8_t m_nEdge = 0;
};
using ScopeEdgeMap = std::map<uint8_t, ScopeEdge>;

class CRadioCaps {
public:
    virtual ~CRadioCaps() = default;
    CRadioCaps(const CRadioCaps&) = delete;
    CRadioCaps& operator=(const CRadioCaps&) = delete;

    virtual int GetPointCount() const = 0;
    virtual int GetAmplitudeMax() const = 0;
    virtual int GetFamily() const = 0;
    virtual void SetScopeOutput(bool bOn, CConnection& connection) const = 0;
    virtual void SetSweepSpeed(bool bMain, int nSpeed, CConnection& connection) const = 0;
    virtual int GetSweepSpeed(bool bMain, CConnection& connection) const = 0;
    virtual void SetReferenceLevel(bool bMain, double dLevel, CConnection& connection) const = 0;
    virtual double GetReferenceLevel(bool bMain, CConnection& connection) const = 0;
    virtual double GetReferenceLevelMin() const = 0;
    virtual double GetReferenceLevelMax() const = 0;
    // Label of the first span of exactly that width; empty when none.
    virtual QString GetSpanLabel(int64_t nSpanHz) const;
    // Width of the first span whose label equals the text ignoring case; 0 when none.
    virtual int64_t GetSpanValue(const QString& strLabel) const;
    // Appends every span label in list order.
    virtual void GetSpans(QStringList& lstLabels) const;

    const std::vector<CRadioCapsSpan>& Spans() const { return m_vecSpans; }

protected:
    CRadioCaps() = default;
    std::vector<CRadioCapsSpan> m_vecSpans;
};

class CRadioCapsIcom : public CRadioCaps {
public:
    int GetFamily() const override { return 1; }
    void SetScopeOutput(bool bOn, CConnection& connection) const override;
    void SetSweepSpeed(bool bMain, int nSpeed, CConnection& connection) const override;
    int GetSweepSpeed(bool bMain, CConnection& connection) const override;
    void SetReferenceLevel(bool bMain, double dLevel, CConnection& connection) const override;
    double GetReferenceLevel(bool bMain, CConnection& connection) const override;

    virtual void SetSpan(int64_t nSpanHz, bool bMain, CConnection& connection) const;
    virtual int GetRbw(bool bMain, CConnection& connection) const;
    virtual void SetRbw(bool bMain, int nValue, CConnection& connection) const;
    virtual int GetVbw(bool bMain, CConnection& connection) const;
    virtual void SetVbw(bool bMain, int nValue, CConnection& connection) const;
    virtual uint8_t GetRangeCode(int64_t nFrequencyHz) const;
    virtual int GetEdge(bool bMain, CConnection& connection) const;
    virtual void SetEdge(bool bMain, int nEdge, CConnection& connection) const;
    virtual void ReadEdges(ScopeEdgeMap& mapEdges, uint8_t nRangeCode, CConnection& connection) const;
    virtual void SetScopeMode(bool bMain, bool bCentred, CConnection& connection) const;
    virtual int GetCentering(CConnection& connection) const;
    virtual void SetCentering(int nValue, CConnection& connection) const;
    virtual bool HasRbw() const { return true; }

protected:
    CRadioCapsIcom();
};

class CRadioCapsKenwood : public CRadioCaps {
public:
    int GetFamily() const override { return 3; }
    void SetScopeOutput(bool bOn, CConnection& connection) const override;
    void SetSweepSpeed(bool bMain, int nSpeed, CConnection& connection) const override;
    int GetSweepSpeed(bool bMain, CConnection& connection) const override;
    void SetReferenceLevel(bool bMain, double dLevel, CConnection& connection) const override;
    double GetReferenceLevel(bool bMain, CConnection& connection) const override;

    // Mode: 0 centred, 1 fixed, 2 auto scroll.
    virtual void SetScopeMode(int nMode, CConnection& connection) const;
    virtual void SetSpanCode(int nCode, CConnection& connection) const;
    // Code of the first span whose label equals the text ignoring case; -1 when none.
    virtual int GetSpanCode(const QString& strLabel) const;
    virtual void SetAttenuator(int nValue, CConnection& connection) const;
    virtual int GetAttenuator(CConnection& connection) const;
    virtual int GetEdge(CConnection& connection) const;
    virtual void SetEdge(int nEdge, CConnection& connection) const;
    virtual void ReadEdges(ScopeEdgeMap& mapEdges, CConnection& connection) const;

protected:
    CRadioCapsKenwood() = default;
};

class CRadioCapsIC7300 : public CRadioCapsIcom {
public:
    int GetPointCount() const override { return 475; }
    int GetAmplitudeMax() const override { return 160; }
    double GetReferenceLevelMin() const override { return -20; }
    double GetReferenceLevelMax() const override { return 20; }
};

class CRadioCapsIC7610 : public CRadioCapsIcom {
public:
    int GetPointCount() const override { return 689; }
    int GetAmplitudeMax() const override { return 200; }
    double GetReferenceLevelMin() const override { return -30; }
    double GetReferenceLevelMax() const override { return 10; }
};

class CRadioCapsIC7851 : public CRadioCapsIcom {
public:
    int GetPointCount() const override { return 689; }
    int GetAmplitudeMax() const override { return 136; }
    double GetReferenceLevelMin() const override { return -20; }
    double GetReferenceLevelMax() const override { return 20; }
};

class CRadioCapsIC9700 : public CRadioCapsIcom {
public:
    int GetPointCount() const override { return 475; }
    int GetAmplitudeMax() const override { return 160; }
    double GetReferenceLevelMin() const override { return -20; }
    double GetReferenceLevelMax() const override { return 20; }
    bool HasRbw() const override { return false; }
};

class CRadioCapsTS890 : public CRadioCapsKenwood {
public:
    CRadioCapsTS890();
    int GetPointCount() const override { return 640; }
    int GetAmplitudeMax() const override { return 140; }
    double GetReferenceLevelMin() const override { return -20; }
    double GetReferenceLevelMax() const override { return 10; }
};

// The process-wide objects, built during start-up.
extern const CRadioCapsIC7300& g_capsIC7300;
extern const CRadioCapsIC7610& g_capsIC7610;
extern const CRadioCapsIC7851& g_capsIC7851;
extern const CRadioCapsIC9700& g_capsIC9700;
extern const CRadioCapsTS890& g_capsTS890;

// The object for a model's main scope (bMain) or second scope, or none. Exact names.
const CRadioCaps* FindRadioCaps(const QString& strModel, bool bMain);
