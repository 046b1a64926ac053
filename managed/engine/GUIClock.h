#pragma once

namespace TessalyEngine
{
// TessalyEngine.GUIClock: what the GUI's repeat timing reads: the engine's real time since start-up in
// milliseconds. The calendar clock would jump with the date and stall or race a held arrow.
class GUIClock
{
public:
    GUIClock() = delete;
    static double Now();
};
} // namespace TessalyEngine
