#include "Runtime/Audio/sound/MainThreadGuard.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/FormatToString.h"

bool MainThreadGuard(const char* signature)
{
    if (CurrentThreadIsMainThread())
        return true;
    ErrorString(FormatToString("Function %s may only be called from main thread!", signature).c_str());
    return false;
}
