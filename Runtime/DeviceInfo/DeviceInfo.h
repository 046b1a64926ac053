#pragma once

// Questions about the device and the application's folders. Text answers are UTF-8 copies owned by
// this module, made on first request and kept for the process; callers must not free them. A query
// the system answers with no text gives null and is asked again next time.

const char* GetBundlePath();
const char* GetDocumentsPath();
const char* GetLibraryPath();
const char* GetCachesPath();

// The four CJK system fonts in the order of the preferred language, chosen once.
const char* const* PreferredCJKFontNames();

void ApplyShellStartupOptions();
bool IsMotionSensorStartupEnabled();
bool IsPreciseTouchEnabled();

const char* GetAdvertisingIdentifier();
bool IsAdvertisingTrackingEnabled();
const char* GetVendorIdentifier();
const char* GetDeviceUniqueIdentifier();
const char* GetDeviceName();
const char* GetSystemName();
const char* GetSystemVersion();
const char* GetDeviceModel();
int GetProcessorCount();
const char* GetPreferredLanguage();

unsigned GetDeviceGeneration();
bool IsStylusCapableDevice();
float GetScreenDPI();

// The generation code of a model identifier ("iPhone5,2" gives 13); 0 for an unknown family.
unsigned DeviceGenerationFromModel(const char* model);
float ScreenDPIForGeneration(unsigned generation);
// The CJK font order for a language tag ("ko-KR", "zh-Hant"); null for the starting order.
const char* const* CJKFontOrderForLanguage(const char* language);
