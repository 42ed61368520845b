#pragma once

// The request dispatcher: performs one radio request against its connection and posts the
// result record to the request's window as "RegisteredMessage::nMsgRadioData".
//
// Message contract: the event is a CRadioDataEvent (a CRegisteredMessageEvent whose m_nMsg is
// RigMessages::RadioData()), wParam = the number of requests still queued behind this one,
// and its m_pResult the record, which the receiver takes (TakeResult). When the window is gone
// the record is freed instead. The same message with wParam RigMessages::kAnnouncedFrequency
// comes from the connection itself and carries no record.

#include "rig/requests/RadioDataResult.h"
#include "rig/requests/RefreshData.h"
#include "station/core/RegisteredMessage.h"

#include <memory>

class CRadioDataEvent : public CRegisteredMessageEvent {
public:
    CRadioDataEvent(uintptr_t nRemaining, std::unique_ptr<RadioDataResult> pResult);
    // Hands the record to the receiver (null when already taken).
    std::unique_ptr<RadioDataResult> TakeResult() { return std::move(m_pResult); }

    std::unique_ptr<RadioDataResult> m_pResult;
};

// Performs the request and returns its record (what the dispatcher posts).
std::unique_ptr<RadioDataResult> PerformRadioRequest(const CRefreshData& request);
// Performs the request and posts its record with the remaining count.
void RadioRequestDispatcher(const CRefreshData& request, int nRemaining);

// The bodies of requests 1019 (macro steps) and 1020 (raw commands).
void RunMacroRequest(const CRefreshData& request);
void RunRawCommandsRequest(const CRefreshData& request);
