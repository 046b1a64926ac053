#pragma once
#include <cstdint>

// GetBuildVersionText: the version text files without type trees must carry.
#include "Runtime/Archive/EngineVersion.h"

// The fixed numbers of the serialized-file layout.
namespace serializedfile
{
constexpr uint32_t kHeaderSize = 20;
constexpr uint32_t kNewestVersion = 17;
constexpr uint32_t kFirstVersionWithDataOffset = 9;
// The only target platform whose files this player accepts.
constexpr int32_t kTargetPlatform = 9;
constexpr int32_t kMaxOldTreeChildren = 5000;
constexpr int kMaxOldTreeDepth = 50;

constexpr int32_t kScriptPlaceholderClassID = -1;
constexpr int32_t kPravixBehaviourClassID = 114;
constexpr int32_t kBuiltinScriptClassID = 218;
constexpr int64_t kBuiltinScriptPathID = 12000;

// Options of InitializeRead.
constexpr uint32_t kOptionAlwaysSet = 0x100;
constexpr uint32_t kOptionBigEndian = 0x200;
// Built-in resource files: no version-text check, objects hidden.
constexpr uint32_t kOptionBuiltinResources = 0x1000000;
constexpr uint32_t kBuiltinHideFlags = 63;

// InitializeRead results.
constexpr int kReadSuccess = 0;
constexpr int kReadVersionTooNew = 1;
constexpr int kReadInvalid = -1;
} // namespace serializedfile
