#include "rig/shell/speech/QtSpeechEngine.h"

#include <QEventLoop>
#include <QTextToSpeech>
#include <QTimer>

namespace {
// The longest an announcement may keep the worker busy.
constexpr int kLongestAnnouncementMs = 30000;
}  // namespace

CQtSpeechEngine::CQtSpeechEngine() : m_pSpeech(std::make_unique<QTextToSpeech>()) {}

CQtSpeechEngine::~CQtSpeechEngine() = default;

std::unique_ptr<CSpeechEngine> CQtSpeechEngine::Create()
{
    auto pEngine = std::make_unique<CQtSpeechEngine>();
    if (pEngine->m_pSpeech->state() == QTextToSpeech::Error)
        return nullptr;
    return pEngine;
}

void CQtSpeechEngine::Speak(const QString& strText)
{
    if (!m_pSpeech || strText.isEmpty())
        return;
    // The service speaks in the background and reports its state: wait here until it is
    // ready again (or failed), so the worker is busy for exactly the announcement.
    QEventLoop loop;
    QObject::connect(m_pSpeech.get(), &QTextToSpeech::stateChanged, &loop, [&loop](QTextToSpeech::State eState) {
        if (eState == QTextToSpeech::Ready || eState == QTextToSpeech::Error)
            loop.quit();
    });
    QTimer::singleShot(kLongestAnnouncementMs, &loop, &QEventLoop::quit);
    m_pSpeech->say(strText);
    if (m_pSpeech->state() == QTextToSpeech::Speaking)
        loop.exec();
}
