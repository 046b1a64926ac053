#pragma once
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>

#include "Runtime/Core/Logging/LogAssert.h"

// Runs the step on a thread of its own. A deadlock with the render thread would stop the whole binary at
// ctest's time-out; this fails fast instead and says which step it was.
inline void FinishesWithin(const char* what, const std::function<void()>& step)
{
    auto done = std::async(std::launch::async, step);
    if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
    {
        PrintToConsole("%s did not finish\n", what);
        std::_Exit(1);
    }
    done.get();
}
