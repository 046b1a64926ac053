#pragma once
#include <cstdint>

// Reports the message unless the same (text, mode, instance id) was already reported through here
// since the "LogMessages" set was created or last cleared. While the set does not exist every call
// reports. Main thread only; nothing is locked.
void ReportMessageOnce(const char* message, uint32_t mode, int instanceID);

// Forgets what was reported, when the set exists.
void ClearReportedMessages();
