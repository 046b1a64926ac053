#pragma once
#include <cstdint>

#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Object.h"

namespace Game
{
// The battle flow's waits on a unit, a panel or an overlay end after a bound: this error names what was
// awaited, and the flow goes on.
inline void ReportAbandonedWait(pravix::String* what, int32_t frames, TessalyEngine::Object* context)
{
    TessalyEngine::Debug::WriteError(
        pravix::String::Concat(
            what, pravix::String::Concat(pravix::Literal<" after frames: ">(), pravix::Int32::ToString(frames))),
        context);
}
} // namespace Game
