#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

namespace TessalyEngine::CloudWebService
{
// The "common" block of every event batch: who sends, from which session and platform. The connect
// client fills it; the ids nothing fills stay empty and are left out of the text.
struct CommonHeader
{
    EngineString appId;
    EngineString userId;
    uint64_t sessionId = 0;
    EngineString sdkVersion;
    bool debugDevice = false;
    EngineString platform;
    uint32_t platformId = 0;
    EngineString cloudUserId;
    EngineString cloudProjectId;
    EngineString organizationId;
    EngineString localProjectId;
    EngineString machineId;
    EngineString deviceId;

    EngineString ToJsonText() const;
};
} // namespace TessalyEngine::CloudWebService
