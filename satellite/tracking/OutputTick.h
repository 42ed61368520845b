#pragma once
// The tracking view's output tick (every 50 ms): the current satellite's position with
// millisecond time drives the Doppler correction, the publication of azimuth, elevation
// and frequencies to other programs, and the spoken pass announcements.

#include <QString>

#include <cstdint>

class CUserSettings;

// What one tick hands to the rest of the program.
class IOutputTickSink {
public:
    virtual ~IOutputTickSink() = default;
    virtual void Doppler(double dRangeRateKmS) = 0;
    virtual void PublishNova(double dAzimuth, double dElevation, const QString& strName, double dRangeRate) = 0;
    virtual void PublishOrbitron(const QString& strName, uint32_t nDownlink, uint32_t nUplink, double dAzimuth,
                                 double dElevation) = 0;
    virtual void PublishOwn(const QString& strText) = 0;
    virtual void Speak(const QString& strText) = 0;
};

// The state of the tick's inputs outside the orbit engine.
struct OutputTickInputs {
    bool bActiveFrame = true;      // this view's frame is the active tracking window
    bool bTrackRx = false;         // the tuning dial corrects the downlink
    bool bTrackTx = false;         // ... the uplink
    uint32_t nRxDisplay = 0;       // the dial's radio receive and transmit displays (Hz)
    uint32_t nTxDisplay = 0;
    bool bRotatorSwitch = false;   // the main frame's rotator control switch
    bool bOwnServiceRegistered = false;
    QString strSpokenName;         // the satellite's spoken name (ends in a blank or ", ")
};

class COutputTick {
public:
    // Forgets the announcement state (on every satellite switch).
    void Reset();
    // One tick at the time (seconds since 1970 and milliseconds).
    void Tick(const QString& strSatellite, int64_t nNow, uint16_t nMilliseconds, CUserSettings& settings,
              const OutputTickInputs& in, IOutputTickSink& sink);

    int32_t m_bWasVisible = 0;
    int64_t m_nLastSecondsToAos = 0;
};

// "%02lld:%02lld:%02lld" of a signed number of seconds.
QString FormatCountdown(int64_t nSeconds);
