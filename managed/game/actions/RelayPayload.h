#pragma once
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"

namespace Game
{
// What the relay sends: the press state and the relay's number, two 32-bit integers across to native code.
struct RelayPayload
{
    PRAVIX_VALUE_TYPE(RelayPayload)

    PRAVIX_FIELD(state, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(value, pravix::kFieldPublic, int32_t) = 0;

    bool GetState() const { return state != 0; }
};

static_assert(std::is_standard_layout_v<RelayPayload> && sizeof(RelayPayload) == 8);
} // namespace Game
