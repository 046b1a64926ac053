#pragma once
#include <cstdint>

namespace TessalyEngine::CloudWebService
{
// File attribute mask and value that keep the cloud services' files out of the device's backups.
constexpr uint32_t kExcludeFromBackup = 10;
} // namespace TessalyEngine::CloudWebService
