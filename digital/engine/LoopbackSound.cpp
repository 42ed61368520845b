#include <algorithm>

#include "digital/engine/SoundDevice.h"

namespace glyphcast {

struct CLoopbackSoundSystem::Shared {
    std::mutex mx;
    std::vector<int> rates;
    int nInputRate = 0;
    int nBuffer = 0;
    ISoundInput::BufferFn fnBuffer;
    std::vector<int16_t> pending;
    int nOutputRate = 0;
    std::vector<int16_t> played;
};

namespace {
class CLoopbackInput : public ISoundInput {
public:
    explicit CLoopbackInput(std::shared_ptr<CLoopbackSoundSystem::Shared> p) : m_p(std::move(p)) {}
    ~CLoopbackInput() override { Close(); }
    bool Open(int nRate, int nBufferSamples, BufferFn fnBuffer) override
    {
        std::lock_guard guard(m_p->mx);
        if (std::find(m_p->rates.begin(), m_p->rates.end(), nRate) == m_p->rates.end())
            return false;
        m_p->nInputRate = nRate;
        m_p->nBuffer = nBufferSamples;
        m_p->fnBuffer = std::move(fnBuffer);
        m_p->pending.clear();
        return true;
    }
    void Close() override
    {
        std::lock_guard guard(m_p->mx);
        m_p->fnBuffer = nullptr;
        m_p->nInputRate = 0;
    }
    QString ErrorText() const override { return QStringLiteral("The device does not accept this format"); }

private:
    std::shared_ptr<CLoopbackSoundSystem::Shared> m_p;
};

class CLoopbackOutput : public ISoundOutput {
public:
    explicit CLoopbackOutput(std::shared_ptr<CLoopbackSoundSystem::Shared> p) : m_p(std::move(p)) {}
    bool Open(int nRate, int, DoneFn fnDone) override
    {
        std::lock_guard guard(m_p->mx);
        if (std::find(m_p->rates.begin(), m_p->rates.end(), nRate) == m_p->rates.end())
            return false;
        m_p->nOutputRate = nRate;
        m_fnDone = std::move(fnDone);
        return true;
    }
    void Write(const int16_t* pSamples, int nCount) override
    {
        {
            std::lock_guard guard(m_p->mx);
            m_p->played.insert(m_p->played.end(), pSamples, pSamples + nCount);
        }
        if (m_fnDone)
            m_fnDone();
    }
    void Close() override { m_fnDone = nullptr; }
    QString ErrorText() const override { return QStringLiteral("The device does not accept this format"); }

private:
    std::shared_ptr<CLoopbackSoundSystem::Shared> m_p;
    DoneFn m_fnDone;
};
}  // namespace

CLoopbackSoundSystem::CLoopbackSoundSystem(std::vector<int> acceptedRates) : m_pShared(std::make_shared<Shared>())
{
    m_pShared->rates = std::move(acceptedRates);
}

std::unique_ptr<ISoundInput> CLoopbackSoundSystem::CreateInput(int nIndex)
{
    return nIndex == 0 ? std::make_unique<CLoopbackInput>(m_pShared) : nullptr;
}

std::unique_ptr<ISoundOutput> CLoopbackSoundSystem::CreateOutput(int nIndex)
{
    return nIndex == 0 ? std::make_unique<CLoopbackOutput>(m_pShared) : nullptr;
}

void CLoopbackSoundSystem::Feed(const std::vector<int16_t>& samples)
{
    std::vector<std::vector<int16_t>> buffers;
    ISoundInput::BufferFn fn;
    {
        std::lock_guard guard(m_pShared->mx);
        if (!m_pShared->fnBuffer || m_pShared->nBuffer <= 0)
            return;
        auto& pending = m_pShared->pending;
        pending.insert(pending.end(), samples.begin(), samples.end());
        const size_t n = static_cast<size_t>(m_pShared->nBuffer);
        while (pending.size() >= n) {
            buffers.emplace_back(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(n));
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(n));
        }
        fn = m_pShared->fnBuffer;
    }
    for (const auto& b : buffers)
        fn(b.data(), static_cast<int>(b.size()));
}

int CLoopbackSoundSystem::InputRate()
{
    std::lock_guard guard(m_pShared->mx);
    return m_pShared->nInputRate;
}

std::vector<int16_t> CLoopbackSoundSystem::Played()
{
    std::lock_guard guard(m_pShared->mx);
    return m_pShared->played;
}

int CLoopbackSoundSystem::OutputRate()
{
    std::lock_guard guard(m_pShared->mx);
    return m_pShared->nOutputRate;
}

}  // namespace glyphcast
