#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

class TessalyConnectSettings;

namespace ios
{
class UserDefaults;
}

namespace TessalyEngine::CloudWebService
{
// Sixteen bytes as four little-endian words, each as eight lowercase hexadecimal digits.
EngineString GuidToString(const uint8_t bytes[16]);

// The settings' cached id, else the stored one (unless it is all zeros), else the one an earlier
// analytics run kept in its values file, else a new random one; the last two are stored, the last
// also saved. Without settings nothing is cached.
EngineString GetCloudUserId(TessalyConnectSettings* settings, ios::UserDefaults& defaults,
                            const EngineString& cloudProjectId);
} // namespace TessalyEngine::CloudWebService
