#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
enum class HelmLogType : int32_t
{
    Info = 0,
    Warning = 1,
    Error = 2,
};

// One line of the input library's log and how grave it is.
struct HelmLogMessage
{
    PRAVIX_VALUE_TYPE(HelmLogMessage)

    pravix::Ref<pravix::String> Text;
    HelmLogType Type = HelmLogType::Info;
};
} // namespace Game
