#pragma once

#include <QString>
#include <functional>

namespace platform {

// Diagnostic traces: where the programs write to the debugger output, this writes one
// line to standard error (at most 4095 characters, as the traces are bounded).
// A test can install a sink to see the lines instead; pass an empty function to remove it.
void OutputDebugText(const QString& strText);

using DebugOutputSink = std::function<void(const QString&)>;
void SetDebugOutputSink(DebugOutputSink fnSink);

}  // namespace platform
