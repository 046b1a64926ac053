#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine::iOS
{
// The device the game runs on, as the shell names its model.
class Device : public pravix::Object
{
    PRAVIX_OBJECT(Device, pravix::Object)
public:
    Device() = delete;

    static int32_t GetGeneration();
};
} // namespace TessalyEngine::iOS
