#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// An animated sprite that a scene-script step shows on the board.
class OptionRecord : public pravix::Object
{
    PRAVIX_OBJECT(OptionRecord, pravix::Object)
public:
    OptionRecord() = default;

    PRAVIX_FIELD(name, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(spriteName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(loop, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(value, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(frameRate, pravix::kFieldPublic, float) = 0.0f;
};
} // namespace Game
