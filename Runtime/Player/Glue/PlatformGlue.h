#pragma once
#include <cstdint>
#include <string>

// The engine's questions about the device and the system, answered from the device information the
// platform gives. Main thread; the cached answers are computed on first use and kept.

// "<system name> <system version>".
std::string GetOperatingSystemText();
// The processor architecture's name, "UNKNOWN" without one; the frequency is not known (0).
std::string GetProcessorType();
int GetProcessorFrequencyMHz();
// Physical memory in MB. Cached.
int GetSystemMemorySizeMB();
// A quarter of the smallest power of two not below the system memory: 2048 MB give 512.
int GetGraphicsMemorySizeMB();
int GraphicsMemoryForSystemMemory(int systemMemoryMB);

constexpr int kSystemLanguageUnknown = 42;
// The engine's language code of the preferred language. Cached.
int GetSystemLanguage();
// "zh-Hans" 40; "zh-Hant", "zh-HK", "zh-TW" 41; then by the first two letters; 42 for null or no match.
int SystemLanguageFromText(const char* language);

// Whether the device model is an iPhone. Cached.
bool IsIPhone();

// Marks the path excluded from device backup when the flags have bit 0 or 3, else removes the mark;
// true without action when the mask has neither bit 0 nor bit 3. The result is the platform's.
bool SetFileBackupExclusion(const char* path, uint32_t mask, uint32_t flags);
