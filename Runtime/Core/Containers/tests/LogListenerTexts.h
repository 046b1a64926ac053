#pragma once
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Testing/LogCapture.h"

namespace containertests
{
// The log keeps each thread's listener texts at the longest line seen so far, and under the debug
// allocator they share the one allocator that serves every label. A test that counts a label's blocks
// around a reported failure grows them first, with a line longer than any report, so that the counts
// are the container's own whichever test logged before.
inline void GrowLogListenerTexts()
{
    LogCapture log;
    ErrorString(std::string(4096, '-').c_str());
}
} // namespace containertests
