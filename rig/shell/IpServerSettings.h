#pragma once

// The text-command server's settings, kept with the rig program's settings set (Settings.h),
// section "Options": the port, whether the server starts with the program, whether it listens on
// every address, and the access password (stored protected, never in clear).

#include <QString>
#include <cstdint>

struct CIpServerSettings {
    static constexpr uint16_t kDefaultPort = 7809;

    uint16_t m_wListenerPort = kDefaultPort;
    bool m_bListenerStart = true;
    bool m_bListenerAny = false;
    // The access password in clear, in memory only; empty: no login.
    QString m_strListenerPassword;

    // Reads the settings; a password that cannot be opened reads as empty.
    void Load();
    // False when the password could not be protected (it is then not stored at all).
    bool Save() const;
};
