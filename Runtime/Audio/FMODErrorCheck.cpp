#include "Runtime/Audio/FMODErrorCheck.h"

#include "Platform/FMOD/AudioEngine.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

int CheckFMODResult(int result, const char* file, int line, const char* callText)
{
    if (result != FMOD::kOk)
    {
        // Parenthesised: the log's ErrorString macro would otherwise take the engine's function.
        const auto text =
            FormatToString("%s(%d) : Error executing %s (%s)", file, line, callText, (FMOD::ErrorString)(result));
        ReportMessage(text.c_str(), 0, file, line, kLogError, 0);
    }
    return result;
}
