#pragma once
#include <string>
#include <vector>

namespace Game
{
// One custom event as the game handed it over: its name and its "key=value" entries in the order added.
struct RecordedAnalyticsEvent
{
    std::string name;
    std::vector<std::string> values;

    // "name: key=value key=value", the entries in the order added.
    std::string Line() const;
};

// Every game test world routes each analytics internal call to a recording stand-in as the engine starts,
// before any script runs. Internal-call wrappers keep the first function they resolve, so a binary that
// mixed the stand-in and the engine's natives would hand a recorded event's or handler's pointer to a
// native that reads it as its own: here no engine native of analytics is ever resolved.
void RouteAnalyticsToRecorder();

// The events recorded since the last clear, on the main thread.
std::vector<RecordedAnalyticsEvent>& RecordedAnalyticsEvents();
} // namespace Game
