#pragma once

// The three seams of the radio view's logic (CRadioView, GUI-free):
//  - IRadioRequestQueue: the "CommsThread" worker that runs the view's request packets
//    against the connection and posts one result per packet back to the view;
//  - IRadioViewWindow: the radio window's panel, which shows what the view learns (the
//    view never draws; a window without widgets, as in tests, leaves every call empty);
//  - IRadioViewHost: the main frame and the program around the view (active radio, DDE
//    items, input state, macros, feature windows).
// Every call comes on the user-interface thread.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class CRigPacket;
class QObject;
class CRigWorkerThread;

class IRadioRequestQueue {
public:
    virtual ~IRadioRequestQueue() = default;
    // Hands one request packet to the worker, which owns it from then on (the worker's
    // queue merges and reorders by type).
    virtual void AddRequest(std::unique_ptr<CRigPacket> pPacket) = 0;
    // Takes every request of that window still waiting out of the queue and deletes it
    // (under the queue's lock); the one being run and the requests of other radio windows
    // are not touched.
    virtual void DiscardWaiting(const QObject* pWindow) = 0;
    // Requests waiting, not counting the one being run.
    virtual int WaitingCount() = 0;
};

// The view's queue on the program's "CommsThread" worker.
class CCommsThreadQueue : public IRadioRequestQueue {
public:
    explicit CCommsThreadQueue(CRigWorkerThread& worker) : m_worker(worker) {}
    void AddRequest(std::unique_ptr<CRigPacket> pPacket) override;
    void DiscardWaiting(const QObject* pWindow) override;
    int WaitingCount() override;

private:
    CRigWorkerThread& m_worker;
};

class IRadioViewWindow {
public:
    virtual ~IRadioViewWindow() = default;
    // Frequency displays: text (dotted hertz), emphasis attributes; bMain false = sub display.
    virtual void ShowDisplayText(bool /*bMain*/, const QString& /*strText*/) {}
    virtual void SetDisplayAttributes(bool /*bMain*/, int /*nFirst*/, int /*nSecond*/) {}
    virtual void ShowDisplayMode(const QString& /*strMode*/) {}
    virtual void ShowDisplayDropdown(const QString& /*strName*/, const QString& /*strValue*/) {}
    virtual void ShowPendingText(const QString& /*strText*/) {}
    // Panel button of that name painted on or off.
    virtual void PaintButton(const QString& /*strName*/, bool /*bOn*/) {}
    // Caption and tooltip of a dropdown button.
    virtual void SetDropdownCaption(const QString& /*strName*/, const QString& /*strCaption*/,
                                    const QString& /*strToolTip*/) {}
    // S-meter bar (bMain true) or the second bar meter: value against full scale with a text.
    virtual void SetBarMeter(bool /*bSMeter*/, int /*nValue*/, int /*nMax*/, const QString& /*strText*/) {}
    virtual void SetSideMeter(const QString& /*strName*/, int /*nValue*/, int /*nMax*/) {}
    virtual void SetStatusTexts(const QStringList& /*astrNames*/, const QList<uint32_t>& /*anValues*/) {}
    virtual void SetSliderPosition(int /*nSliderIndex*/, int /*nValue*/) {}
    virtual void SetSliderMode(const QString& /*strMode*/) {}
    virtual void RedrawDial() {}
    virtual void EnableView(bool /*bEnable*/) {}
    virtual void SetCaption(const QString& /*strTitle*/) {}
    // The frame's real close (the close marker's result has come back).
    virtual void CloseFrame() {}
};

class IRadioViewHost {
public:
    virtual ~IRadioViewHost() = default;
    // "RegisteredMessage::nMsgRadioActivate" to the main frame (instance number, 1 or 0).
    virtual void RadioActivate(unsigned /*nOwnerContext*/, int /*nLParam*/) {}
    // True when this view is the active view of the main frame's active radio window.
    virtual bool IsActiveRadio(unsigned /*nOwnerContext*/) { return true; }
    // A numbered item of the rig DDE topic (1 "ZLV_FREQUENCY", 2 "ZLV_HERTZ", ...).
    virtual void SetDdeItem(int /*nItem*/, const QString& /*strText*/) {}
    // Keyboard or mouse input within that many milliseconds.
    virtual bool UserActiveWithin(int /*nMilliseconds*/) { return false; }
    virtual bool IsLeftButtonDown() { return false; }
    virtual bool IsApplicationActive() { return true; }
    // Runs the macro of that index at once ("RegisteredMessage::nMsgMacrosRun").
    virtual void RunMacro(int /*nIndex*/) {}
    // The bandscope window follows the frequency and the S-meter; stop on a setting.
    virtual void BandscopeSetFrequency(uint32_t /*nHz*/) {}
    virtual void BandscopeData(int /*nValue*/, uint32_t /*nPacked*/) {}
    virtual void BandscopeStop() {}
    // A spot handed to each open panadapter window ("set dxcspot").
    virtual void DxcSpot(const QString& /*strCall*/, qint64 /*n1*/, qint64 /*n2*/) {}
    // The main frame's selection window shows this radio's slider and dropdown values.
    virtual void RefreshSelectionWindow() {}
    virtual void SliderValueChanged(int /*nValue*/, int /*nSliderIndex*/) {}
    // Speech through the program's voice.
    virtual void Speak(const QString& /*strText*/) {}
};
