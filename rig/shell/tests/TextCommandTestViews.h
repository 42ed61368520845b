#pragma once

// Radio views for the tests of the text-command interpreter and server: each answers a
// few commands from a small state, as a radio view answers from its polled state.
//   "get frequency"            the frequency in hertz
//   "set frequency-hz <hz>"    sets it, "OK"
//   "get radio"                the radio's name
//   "echo <text>"              the text
//   "get hang <ms>"            keeps the event loop running that long (a view waiting
//                              for its radio), then "late"
//   "get stuck <ms>"           blocks the thread that long, then "late"
// Every command a view receives is recorded; so is every split setting.

#include "rig/shell/TextCommandTarget.h"

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <thread>
#include <vector>

class CTestRadioView : public ITextCommandTarget {
public:
    CTestRadioView(int nNumber, QString strName, uint32_t nHz)
        : m_nNumber(nNumber), m_strName(std::move(strName)), m_nFrequency(nHz)
    {
    }

    int RadioNumber() const override { return m_nNumber; }
    QString RadioName() const override { return m_strName; }
    void OnSetSplit(bool bOn) override { m_abSplit.push_back(bOn); }

    void OnListenerCommand(TextCommandRequest& request) override
    {
        m_astrReceived.push_back(request.m_strCommand);
        const QString strLower = request.m_strCommand.toLower();
        const QStringList astrTokens = request.m_strCommand.split(QLatin1Char(' '));
        if (strLower == QLatin1String("get frequency")) {
            request.m_strReply = QString::number(m_nFrequency.load());
        } else if (strLower.startsWith(QLatin1String("set frequency-hz ")) && astrTokens.size() >= 3) {
            m_nFrequency = astrTokens.at(2).toUInt();
            request.m_strReply = QStringLiteral("OK");
        } else if (strLower == QLatin1String("get radio")) {
            request.m_strReply = m_strName;
        } else if (strLower.startsWith(QLatin1String("echo "))) {
            request.m_strReply = request.m_strCommand.mid(5);
        } else if (strLower.startsWith(QLatin1String("get hang ")) && astrTokens.size() >= 3) {
            QEventLoop loop;
            QTimer::singleShot(astrTokens.at(2).toInt(), &loop, &QEventLoop::quit);
            loop.exec();
            request.m_strReply = QStringLiteral("late");
        } else if (strLower.startsWith(QLatin1String("get stuck ")) && astrTokens.size() >= 3) {
            std::this_thread::sleep_for(std::chrono::milliseconds(astrTokens.at(2).toInt()));
            request.m_strReply = QStringLiteral("late");
        }
    }

    int m_nNumber;
    QString m_strName;
    std::atomic<uint32_t> m_nFrequency;
    QStringList m_astrReceived;
    std::vector<bool> m_abSplit;
};

class CTestRadioViews : public ITextCommandViews {
public:
    std::vector<ITextCommandTarget*> RadioViews() const override { return m_apViews; }
    ITextCommandTarget* ActiveRadioView() const override { return m_pActive; }

    std::vector<ITextCommandTarget*> m_apViews;
    ITextCommandTarget* m_pActive = nullptr;
};
