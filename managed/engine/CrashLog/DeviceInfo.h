#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine::CrashLog
{
// The device as the reports describe it, captured once at start.
class DeviceInfo : public pravix::Object
{
    PRAVIX_OBJECT(DeviceInfo, pravix::Object)
public:
    DeviceInfo() = default;

    pravix::Ref<pravix::String> deviceType;
    pravix::Ref<pravix::String> operatingSystem;
    pravix::Ref<pravix::String> deviceModel;
    pravix::Ref<pravix::String> graphicsDeviceId;
};
} // namespace TessalyEngine::CrashLog
