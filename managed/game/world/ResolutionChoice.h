#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace Game
{
// One screen size the options offer.
class ResolutionChoice : public pravix::Object
{
    PRAVIX_OBJECT(ResolutionChoice, pravix::Object)
public:
    ResolutionChoice() = default;

    PRAVIX_FIELD(width, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(height, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(refreshRate, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
