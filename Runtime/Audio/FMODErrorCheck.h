#pragma once

// Every audio-engine call's result is tested: a failure is logged with the call's own text and the
// caller goes on. Answers the result so that callers can still act on particular codes.
int CheckFMODResult(int result, const char* file, int line, const char* callText);

#define FMOD_CHECK(call) CheckFMODResult((call), __FILE__, __LINE__, #call)
// For a call whose logged text names the engine's constants rather than ours.
#define FMOD_CHECK_AS(call, text) CheckFMODResult((call), __FILE__, __LINE__, text)
