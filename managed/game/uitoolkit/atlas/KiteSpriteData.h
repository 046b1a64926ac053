#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// One sprite of an atlas: its name, its rectangle in texture pixels (y from the top edge), its nine-slice
// insets and the transparent margins trimmed away when the atlas was packed.
class KiteSpriteData : public pravix::Object
{
    PRAVIX_OBJECT(KiteSpriteData, pravix::Object)
public:
    KiteSpriteData();

    PRAVIX_FIELD(name, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(x, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(y, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(width, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(height, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(borderLeft, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(borderRight, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(borderTop, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(borderBottom, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(paddingLeft, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(paddingRight, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(paddingTop, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(paddingBottom, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
