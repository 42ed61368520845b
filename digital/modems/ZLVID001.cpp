#include "digital/modems/ZLVID001.h"

#include <algorithm>
#include <mutex>

#include "digital/modems/CwModem.h"

namespace {
constexpr int kIdentWpm = 24;

class CTextSource : public ITxSource {
public:
    QString m_strText;
    int m_nPos = 0;
    bool NextChar(int* pnChar) override
    {
        if (m_nPos >= m_strText.size())
            return false;
        *pnChar = m_strText.at(m_nPos++).unicode();
        return true;
    }
};

struct Ident {
    std::mutex mx;
    int nFrequency = 0;
    bool bActive = false;
    CCwModem modem;
    CTextSource source;
};

Ident& TheIdent()
{
    static Ident ident;
    return ident;
}
}  // namespace

void ZLVIdentReset()
{
    Ident& id = TheIdent();
    std::lock_guard guard(id.mx);
    id.bActive = false;
    id.source = CTextSource();
}

void ZLVIdentSetFrequency(int nHz)
{
    Ident& id = TheIdent();
    std::lock_guard guard(id.mx);
    id.nFrequency = nHz;
}

void ZLVIdentString(const QString& strFirst, const QString& strSecond)
{
    QString strText;
    for (int i = 0; i < std::max(strFirst.size(), strSecond.size()); ++i) {
        if (i < strFirst.size())
            strText += strFirst.at(i);
        if (i < strSecond.size())
            strText += strSecond.at(i);
    }
    strText = strText.trimmed();
    Ident& id = TheIdent();
    std::lock_guard guard(id.mx);
    id.source = CTextSource();
    id.source.m_strText = strText;
    id.bActive = !strText.isEmpty() && id.nFrequency > 0;
    if (!id.bActive)
        return;
    CwSettingsRecord rec{};
    rec.dwMask = 0x8;
    rec.nTxSpeed = kIdentWpm;
    id.modem.UpdateCw(rec);
    id.modem.SetFrequency(id.nFrequency);
    id.modem.TxInit();
}

int ZLVIdentGetBuffer(int nCount, double* pSamples)
{
    Ident& id = TheIdent();
    std::lock_guard guard(id.mx);
    if (!id.bActive || !pSamples || nCount <= 0)
        return 0;
    const int n = id.modem.Transmit(pSamples, nCount, id.source);
    if (n < nCount)
        id.bActive = false;
    return n > 0 ? 1 : 0;
}
