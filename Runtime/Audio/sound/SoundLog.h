#pragma once
#include <cstdint>
#include <string>

// Playback messages name the clip they concern.
void SoundWarningAt(const std::string& message, int32_t clipInstanceID, const char* file, int line);
void SoundErrorAt(const std::string& message, int32_t clipInstanceID, const char* file, int line);

#define SoundWarning(message, clipInstanceID) SoundWarningAt((message), (clipInstanceID), __FILE__, __LINE__)
#define SoundError(message, clipInstanceID) SoundErrorAt((message), (clipInstanceID), __FILE__, __LINE__)
