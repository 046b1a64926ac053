#include "managed/engine/GUIUtility.h"

#include "managed/engine/InternalCalls/GUIUtilityCalls.h"

namespace TessalyEngine
{
pravix::String* GUIUtility::GetSystemCopyBuffer()
{
    return InternalCalls::GUIUtilityGetSystemCopyBuffer();
}

void GUIUtility::SetSystemCopyBuffer(pravix::String* value)
{
    InternalCalls::GUIUtilitySetSystemCopyBuffer(value);
}
} // namespace TessalyEngine
