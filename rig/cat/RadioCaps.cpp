#include "rig/cat/RadioCaps.h"

#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionHelpers.h"
#include "rig/cat/ConnectionLock.h"
#include "protocol/CivFrame.h"

#include <cmath>

namespace {

using rigcat::At;

char Selector(bool bMain)
{
    return bMain ? '\x00' : '\x01';
}

QByteArray Bytes(std::initializer_list<uint8_t> lst)
{
    QByteArray aby;
    for (uint8_t n : lst)
        aby.append(static_cast<char>(n));
    return aby;
}

// Writes an Icom scope request and returns the radio's frame for the same command and
// sub-command (empty without one).
QByteArray IcomScopeRead(CConnection& connection, const QByteArray& abyRequest)
{
    CConnection::CExchangeLock lock(connection);
    connection.SendCivFrame(abyRequest);
    QByteArray abyReply;
    if (!connection.ReadCivReply(At(abyRequest, 0), At(abyRequest, 1), abyReply))
        return {};
    return abyReply;
}

void IcomScopeWrite(CConnection& connection, const QByteArray& abyRequest)
{
    CConnection::CExchangeLock lock(connection);
    connection.SendCivFrame(abyRequest);
}

struct IcomScopeRange {
    uint8_t nCode;
    int64_t nLowerHz;
    int64_t nUpperHz;
};

// The fixed-edge ranges of the Icom scopes. Row 2 begins at 160 kHz; with the first match
// taken, 160 kHz to 1.6 MHz still gets code 1.
const IcomScopeRange g_aIcomScopeRangeTable[] = {
    {1, 30000, 1600000},       {2, 160000, 2000000},      {3, 2000000, 6000000},     {4, 6000000, 8000000},
    {5, 8000000, 11000000},    {6, 11000000, 15000000},   {7, 15000000, 20000000},   {8, 20000000, 22000000},
    {9, 22000000, 26000000},   {10, 26000000, 30000000},  {11, 30000000, 45000000},  {12, 45000000, 60000000},
};

}  // namespace

// ---- common ---------------------------------------------------------------------------------

QString CRadioCaps::GetSpanLabel(int64_t nSpanHz) const
{
    for (const CRadioCapsSpan& span : m_vecSpans) {
        if (span.m_nSpanHz == nSpanHz)
            return QString::fromUtf16(span.m_pszLabel);
    }
    return {};
}

int64_t CRadioCaps::GetSpanValue(const QString& strLabel) const
{
    for (const CRadioCapsSpan& span : m_vecSpans) {
        if (strLabel.compare(QString::fromUtf16(span.m_pszLabel), Qt::CaseInsensitive) == 0)
            return span.m_nSpanHz;
    }
    return 0;
}

void CRadioCaps::GetSpans(QStringList& lstLabels) const
{
    for (const CRadioCapsSpan& span : m_vecSpans)
        lstLabels.append(QString::fromUtf16(span.m_pszLabel));
}

// ---- Icom -----------------------------------------------------------------------------------

CRadioCapsIcom::CRadioCapsIcom()
{
    m_vecSpans = {
        {u"2500 Hz", 2500, -1},     {u"5000 Hz", 5000, -1},     {u"10 KHz", 10000, -1},
        {u"25 KHz", 25000, -1},     {u"50 KHz", 50000, -1},     {u"100 KHz", 100000, -1},
        {u"250 KHz", 250000, -1},   {u"500 KHz", 500000, -1},
    };
}

void CRadioCapsIcom::SetScopeOutput(bool bOn, CConnection& connection) const
{
    QByteArray aby;
    aby.append(static_cast<char>(connection.m_nCivAddress));
    aby.append(static_cast<char>(connection.m_nCivController));
    aby.append(Bytes({civ::kCmdScope, 0x11, static_cast<uint8_t>(bOn ? 0x01 : 0x00)}));
    connection.SendCivCommand(aby, bOn ? "Turn on scope" : "Turn off scope");
}

void CRadioCapsIcom::SetSweepSpeed(bool bMain, int nSpeed, CConnection& connection) const
{
    if (nSpeed < 0 || nSpeed > 2)
        return;
    IcomScopeWrite(connection, Bytes({civ::kCmdScope, 0x1A, static_cast<uint8_t>(Selector(bMain)), static_cast<uint8_t>(nSpeed)}));
}

int CRadioCapsIcom::GetSweepSpeed(bool bMain, CConnection& connection) const
{
    return At(IcomScopeRead(connection, Bytes({civ::kCmdScope, 0x1A, static_cast<uint8_t>(Selector(bMain))})), 7);
}

void CRadioCapsIcom::SetReferenceLevel(bool bMain, double dLevel, CConnection& connection) const
{
    const double dAbs = std::fabs(dLevel);
    const int nTenths = static_cast<int>(std::floor(dAbs * 10.0 + 1e-9));
    const uint8_t nInteger = civ::ToBcdByte(static_cast<unsigned int>(nTenths / 10));
    const uint8_t nDecimal = static_cast<uint8_t>((nTenths % 10) << 4);
    IcomScopeWrite(connection, Bytes({civ::kCmdScope, 0x19, static_cast<uint8_t>(Selector(bMain)), nInteger, nDecimal,
                                      static_cast<uint8_t>(dLevel < 0 ? 0x01 : 0x00)}));
}

double CRadioCapsIcom::GetReferenceLevel(bool bMain, CConnection& connection) const
{
    const QByteArray abyReply = IcomScopeRead(connection, Bytes({civ::kCmdScope, 0x19, static_cast<uint8_t>(Selector(bMain))}));
    if (abyReply.size() < 11)
        return 0.0;
    const int nInteger = civ::FromBcdByte(At(abyReply, 7));
    const int nTenths = At(abyReply, 8) >> 4;
    if (nInteger < 0 || nTenths > 9)
        return 0.0;
    const double dLevel = nInteger + nTenths * 0.1;
    return At(abyReply, 9) == 0x01 ? -dLevel : dLevel;
}

void CRadioCapsIcom::SetSpan(int64_t nSpanHz, bool bMain, CConnection& connection) const
{
    QByteArray aby = Bytes({civ::kCmdScope, 0x15, static_cast<uint8_t>(Selector(bMain))});
    aby.append(civ::EncodeFrequency(static_cast<uint64_t>(std::max<int64_t>(0, nSpanHz)), 5));
    IcomScopeWrite(connection, aby);
}

int CRadioCapsIcom::GetRbw(bool bMain, CConnection& connection) const
{
    return At(IcomScopeRead(connection, Bytes({civ::kCmdScope, 0x1F, static_cast<uint8_t>(Selector(bMain))})), 7);
}

void CRadioCapsIcom::SetRbw(bool bMain, int nValue, CConnection& connection) const
{
    if (nValue < 0 || nValue > 2)
        return;
    IcomScopeWrite(connection, Bytes({civ::kCmdScope, 0x1F, static_cast<uint8_t>(Selector(bMain)), static_cast<uint8_t>(nValue)}));
}

int CRadioCapsIcom::GetVbw(bool bMain, CConnection& connection) const
{
    return At(IcomScopeRead(connection, Bytes({civ::kCmdScope, 0x1D, static_cast<uint8_t>(Selector(bMain))})), 7);
}

void CRadioCapsIcom::SetVbw(bool bMain, int nValue, CConnection& connection) const
{
    if (nValue < 0 || nValue > 1)
        return;
    IcomScopeWrite(connection, Bytes({civ::kCmdScope, 0x1D, static_cast<uint8_t>(Selector(bMain)), static_cast<uint8_t>(nValue)}));
}

uint8_t CRadioCapsIcom::GetRangeCode(int64_t nFrequencyHz) const
{
    for (const IcomScopeRange& row : g_aIcomScopeRangeTable) {
        if (row.nLowerHz <= nFrequencyHz && nFrequencyHz < row.nUpperHz)
            return row.nCode;
    }
    return 0;
}

int CRadioCapsIcom::GetEdge(bool bMain, CConnection& connection) const
{
    return At(IcomScopeRead(connection, Bytes({civ::kCmdScope, 0x16, static_cast<uint8_t>(Selector(bMain))})), 7);
}

void CRadioCapsIcom::SetEdge(bool bMain, int nEdge, CConnection& connection) const
{
    if (nEdge < 1 || nEdge > 3)
        return;
    IcomScopeWrite(connection, Bytes({civ::kCmdScope, 0x16, static_cast<uint8_t>(Selector(bMain)), static_cast<uint8_t>(nEdge)}));
}

void CRadioCapsIcom::ReadEdges(ScopeEdgeMap& mapEdges, uint8_t nRangeCode, CConnection& connection) const
{
    mapEdges.clear();
    for (uint8_t nEdge = 1; nEdge <= 3; ++nEdge) {
        const QByteArray abyReply = IcomScopeRead(connection, Bytes({civ::kCmdScope, 0x1E, nRangeCode, nEdge}));
        if (abyReply.size() < 19)
            continue;
        const auto nLower = civ::DecodeFrequency(abyReply, 8, 5);
        const auto nUpper = civ::DecodeFrequency(abyReply, 13, 5);
        if (!nLower || !nUpper)
            continue;
        ScopeEdge edge;
        edge.m_nEdge = At(abyReply, 7);
        edge.m_nLowerHz = static_cast<int64_t>(*nLower);
        edge.m_nUpperHz = static_cast<int64_t>(*nUpper);
        mapEdges[edge.m_nEdge] = edge;
    }
}

void CRadioCapsIcom::SetScopeMode(bool bMain, bool bCentred, CConnection& connection) const
{
    IcomScopeWrite(connection, Bytes({civ::kCmdScope, 0x14, static_cast<uint8_t>(Selector(bMain)),
                                      static_cast<uint8_t>(bCentred ? 0x00 : 0x01)}));
}

int CRadioCapsIcom::GetCentering(CConnection& connection) const
{
    return At(IcomScopeRead(connection, Bytes({civ::kCmdScope, 0x1C, 0x00})), 6);
}

void CRadioCapsIcom::SetCentering(int nValue, CConnection& connection) const
{
    IcomScopeWrite(connection, Bytes({civ::kCmdScope, 0x1C, static_cast<uint8_t>(nValue)}));
}

// ---- Kenwood --------------------------------------------------------------------------------

void CRadioCapsKenwood::SetScopeOutput(bool bOn, CConnection& connection) const
{
    connection.SendTextCommand(bOn ? "DD05" : "DD00");
}

void CRadioCapsKenwood::SetSweepSpeed(bool, int nSpeed, CConnection& connection) const
{
    connection.SendTextCommand(QString::asprintf("BSB%1.1d", nSpeed));
}

int CRadioCapsKenwood::GetSweepSpeed(bool, CConnection& connection) const
{
    return static_cast<int>(connection.QueryTextNumber("BSB"));
}

void CRadioCapsKenwood::SetReferenceLevel(bool, double dLevel, CConnection& connection) const
{
    connection.SendTextCommand(QString::asprintf("BSC%3.3d", static_cast<int>(dLevel * 2 + 40)));
}

double CRadioCapsKenwood::GetReferenceLevel(bool, CConnection& connection) const
{
    return connection.QueryTextNumber("BSC") * 0.5 - 20;
}

void CRadioCapsKenwood::SetScopeMode(int nMode, CConnection& connection) const
{
    connection.SendTextCommand(QString::asprintf("BS3%1.1d", nMode));
}

void CRadioCapsKenwood::SetSpanCode(int nCode, CConnection& connection) const
{
    connection.SendTextCommand(QString::asprintf("BS4%1.1d", nCode));
}

int CRadioCapsKenwood::GetSpanCode(const QString& strLabel) const
{
    for (const CRadioCapsSpan& span : m_vecSpans) {
        if (strLabel.compare(QString::fromUtf16(span.m_pszLabel), Qt::CaseInsensitive) == 0)
            return span.m_nIndex;
    }
    return -1;
}

void CRadioCapsKenwood::SetAttenuator(int nValue, CConnection& connection) const
{
    connection.SendTextCommand(QString::asprintf("BS8%1.1d", nValue));
}

int CRadioCapsKenwood::GetAttenuator(CConnection& connection) const
{
    return static_cast<int>(connection.QueryTextNumber("BS8"));
}

int CRadioCapsKenwood::GetEdge(CConnection& connection) const
{
    return static_cast<int>(connection.QueryTextNumber("BS5"));
}

void CRadioCapsKenwood::SetEdge(int nEdge, CConnection& connection) const
{
    connection.SendTextCommand(QString::asprintf("BS5%1.1u", static_cast<unsigned int>(nEdge & 0xFF)));
}

void CRadioCapsKenwood::ReadEdges(ScopeEdgeMap& mapEdges, CConnection& connection) const
{
    mapEdges.clear();
    for (int i = 1; i <= 3; ++i) {
        const QString strReply = connection.QueryTextCommand(QString::asprintf("BSM%1.1d", i));
        if (strReply.size() != 16)
            continue;
        bool bLower = false;
        bool bUpper = false;
        ScopeEdge edge;
        edge.m_nLowerHz = strReply.left(8).toLongLong(&bLower);
        edge.m_nUpperHz = strReply.mid(8).toLongLong(&bUpper);
        edge.m_nEdge = static_cast<uint8_t>(i);
        if (bLower && bUpper)
            mapEdges[edge.m_nEdge] = edge;
    }
}

CRadioCapsTS890::CRadioCapsTS890()
{
    m_vecSpans = {
        {u"5000 Hz", 5000, 0},   {u"10 KHz", 10000, 1},   {u"25 KHz", 25000, 2},   {u"50 KHz", 50000, 3},
        {u"100 KHz", 100000, 4}, {u"200 KHz", 200000, 5}, {u"500 KHz", 500000, 6},
    };
}

// ---- the objects ----------------------------------------------------------------------------

namespace {
template <class Caps>
const Caps& TheCaps()
{
    static const Caps caps;
    return caps;
}
}  // namespace

// Built during start-up, before any thread exists.
const CRadioCapsIC7300& g_capsIC7300 = TheCaps<CRadioCapsIC7300>();
const CRadioCapsIC7610& g_capsIC7610 = TheCaps<CRadioCapsIC7610>();
const CRadioCapsIC7851& g_capsIC7851 = TheCaps<CRadioCapsIC7851>();
const CRadioCapsIC9700& g_capsIC9700 = TheCaps<CRadioCapsIC9700>();
const CRadioCapsTS890& g_capsTS890 = TheCaps<CRadioCapsTS890>();

const CRadioCaps* FindRadioCaps(const QString& strModel, bool bMain)
{
    if (strModel == "IC-9700")
        return &TheCaps<CRadioCapsIC9700>();
    if (strModel == "IC-7610")
        return &TheCaps<CRadioCapsIC7610>();
    if (!bMain)
        return nullptr;
    if (strModel == "IC-7851" || strModel == "IC-7850")
        return &TheCaps<CRadioCapsIC7851>();
    if (strModel == "IC-7300" || strModel == "IC-705")
        return &TheCaps<CRadioCapsIC7300>();
    if (strModel == "TS-890")
        return &TheCaps<CRadioCapsTS890>();
    return nullptr;
}
