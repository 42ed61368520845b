#pragma once

// A TCP relay on 127.0.0.1 between a client and a server, for tests that stop the
// server in the middle of a conversation: Stop() closes the listening socket and every
// relayed connection (as a server that went down), Start() listens again on the same
// port (as the server back up).

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class CTcpRelay {
public:
    explicit CTcpRelay(uint16_t nTargetPort);
    ~CTcpRelay();
    CTcpRelay(const CTcpRelay&) = delete;
    CTcpRelay& operator=(const CTcpRelay&) = delete;

    bool Start();
    void Stop();
    uint16_t Port() const { return m_nPort; }

private:
    void AcceptLoop(int fdListen);
    static void Pump(int fdFrom, int fdTo);

    uint16_t m_nTargetPort;
    uint16_t m_nPort = 0;
    int m_fdListen = -1;
    std::thread m_acceptThread;
    std::mutex m_mutex;
    std::vector<int> m_aSockets;
    std::vector<std::thread> m_aPumps;
    std::atomic<bool> m_bRunning{false};
};
