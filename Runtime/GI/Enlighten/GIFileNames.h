#pragma once
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Transfer/Hash128.h"

class FileAccessor;

// The loaders always ask for the default platform, whose suffix is "neo".
constexpr int kGIDefaultPlatform = -1;

// The suffix of the platform-specific blobs' extensions; "nil" for a platform without one.
const char* GetGIPlatformSuffix(int platform);
// "<first two digits>/<32 digits>.<extension>", relative to the GI data folder; an empty extension adds
// nothing.
EngineString GetGIFileName(const Hash128& hash, const EngineString& extension);
// Opens the blob for reading; for a folder inside an archive that does not hold it, a second try looks
// in the archive's "Lightmaps" folder. Reports a file found in neither place.
bool OpenGIFile(FileAccessor& accessor, const EngineString& folder, const EngineString& relativeName);
