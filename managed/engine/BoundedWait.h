#pragma once
#include <cstdint>
#include <string>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Object.h"

namespace TessalyEngine
{
// A nested coroutine that yields a frame at a time while the condition holds, for at most maxFrames
// frames: a wait on a flag or a count that nothing lowers then ends with a warning naming what waited
// and on what, and its caller goes on instead of hanging. Yield it: `co_yield WaitWhileBounded(...)`.
// The condition (a lambda over managed references) lives in the coroutine frame, which the collector
// scans.
template <class Condition>
pravix::Routine WaitWhileBounded(Condition condition, int32_t maxFrames, const char* what, Object* context)
{
    for (int32_t frames = 0; condition(); frames++)
    {
        if (frames >= maxFrames)
        {
            const std::string message =
                "Gave up waiting for " + std::string(what) + " after " + std::to_string(maxFrames) + " frames";
            Debug::WriteWarning(pravix::Str(message.c_str()), context);
            co_return;
        }
        co_yield nullptr;
    }
}
} // namespace TessalyEngine
