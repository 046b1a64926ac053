#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/Core/Containers/DynamicArray.h"

// Serialized files assembled byte by byte from the layout, independent of the content writer, so
// that reader and writer cannot share a mistake. Each object is a SerializeTestAsset stored with a
// two-field layout (m_Number, m_Ratio): 8 bytes of data.
struct HandMadeObject
{
    int64_t pathID = 1;
    int32_t number = 0x01020304;
    float ratio = 2.5f;
    uint8_t stripped = 0;
};

struct HandMadeFixture
{
    uint32_t version = 17;
    bool bigEndian = false;
    int32_t targetPlatform = 9;
    bool typeTrees = true;
    std::string versionText = GetBuildVersionText();
    std::vector<HandMadeObject> objects{HandMadeObject{}};
    std::vector<std::string> externals;
    int32_t classID = 330;
    // Script references (file index, path id), and the one the type names (-1 none).
    std::vector<std::pair<int32_t, int64_t>> scripts;
    int16_t scriptTypeIndex = -1;
    // Old-format layouts: children of the root as stored, and extra nesting below the last field.
    uint32_t rootChildCount = 2;
    int extraDepth = 0;

    dynamic_array<uint8_t> Build() const;
};
