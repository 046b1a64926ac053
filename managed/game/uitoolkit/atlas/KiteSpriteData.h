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

    pravix::Ref<pravix::String> name;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t borderLeft = 0;
    int32_t borderRight = 0;
    int32_t borderTop = 0;
    int32_t borderBottom = 0;
    int32_t paddingLeft = 0;
    int32_t paddingRight = 0;
    int32_t paddingTop = 0;
    int32_t paddingBottom = 0;
};
} // namespace Game
