#pragma once
#include "Platform/FMOD/Types.h"

// Makes a call answer a chosen code, so that callers' failure paths can be tested: every call that
// names itself ("System::playSound", "Channel::setPan", …) answers the injected code, without doing
// anything, until the injection is cleared. Thread-safe.
namespace FMOD::test
{
void InjectResult(const char* call, Result code);
void ClearInjectedResults();
} // namespace FMOD::test

namespace FMOD
{
// kOk, or the code injected for the call.
Result InjectedResult(const char* call);
} // namespace FMOD
