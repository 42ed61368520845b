#pragma once

// What the radio view's tests put around a view: a main frame and a panel that record
// what the view tells them, and a wait that keeps the event loop running.

#include "rig/radio-view/RadioViewSeams.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QPair>
#include <QThread>
#include <functional>

class CRecordingHost : public IRadioViewHost {
public:
    void RadioActivate(unsigned nOwnerContext, int nLParam) override { m_lstActivations.append({nOwnerContext, nLParam}); }
    bool IsActiveRadio(unsigned) override { return m_bActive; }
    void SetDdeItem(int nItem, const QString& strText) override { m_mapItems[nItem] = strText; }
    bool UserActiveWithin(int nMs) override { return nMs >= m_nUserIdleMs; }
    bool IsLeftButtonDown() override { return m_bLeftButton; }
    void RunMacro(int nIndex) override { m_lstMacros.append(nIndex); }
    void DxcSpot(const QString& strCall, qint64 n1, qint64 n2) override
    {
        m_lstSpots.append(QStringLiteral("%1 %2 %3").arg(strCall).arg(n1).arg(n2));
    }

    bool m_bActive = true;
    bool m_bLeftButton = false;
    int m_nUserIdleMs = 1000000;
    QList<QPair<unsigned, int>> m_lstActivations;
    QMap<int, QString> m_mapItems;
    QList<int> m_lstMacros;
    QStringList m_lstSpots;
};

class CRecordingWindow : public IRadioViewWindow {
public:
    void ShowDisplayText(bool bMain, const QString& strText) override { (bMain ? m_strMain : m_strSub) = strText; }
    void PaintButton(const QString& strName, bool bOn) override { m_mapButtons[strName] = bOn; }
    void SetDropdownCaption(const QString& strName, const QString& strCaption, const QString&) override
    {
        m_mapCaptions[strName] = strCaption;
    }
    void EnableView(bool bEnable) override { m_bEnabled = bEnable; }
    void CloseFrame() override { m_bClosed = true; }

    QString m_strMain;
    QString m_strSub;
    QMap<QString, bool> m_mapButtons;
    QMap<QString, QString> m_mapCaptions;
    bool m_bEnabled = false;
    bool m_bClosed = false;
};

// Runs the event loop until the condition holds or the time is up; true when it held.
inline bool WaitUntil(const std::function<bool()>& fnDone, int nTimeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!fnDone()) {
        if (timer.elapsed() > nTimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}
