#pragma once

// One queued job of a background worker: its type, a cancelled flag, the window that
// receives its result, two numbers, two pointer-sized values and seven texts. The packet
// does not own what its pointer-sized values point to.

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <cstdint>

#include "station/core/ZLVObject.h"

class CBkgPacket : public CZLVObject {
public:
    CBkgPacket(int nType, QObject* pWnd, uintptr_t pData1, uintptr_t pData2, double dValue1, double dValue2,
               const QString& strText1 = {}, const QString& strText2 = {}, const QString& strText3 = {},
               const QString& strText4 = {}, const QString& strText5 = {}, const QString& strText6 = {},
               const QString& strText7 = {});
    ~CBkgPacket() override = default;

    int m_nType;
    // Set when a newer packet supersedes this one: it is then dequeued and deleted unrun.
    std::atomic<bool> m_bCancelled{false};
    // The window the job posts its result to; may be none, and goes null when it is destroyed.
    QPointer<QObject> m_hWnd;
    double m_dValue1;
    double m_dValue2;
    uintptr_t m_pData1;
    uintptr_t m_pData2;
    QString m_strText1;
    QString m_strText2;
    QString m_strText3;
    QString m_strText4;
    QString m_strText5;
    QString m_strText6;
    QString m_strText7;
};
