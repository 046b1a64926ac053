#pragma once
#include <cstdint>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/atlas/KiteSpriteData.h"

namespace Game
{
// The animation's frames in the atlas, as many as the count, numbered from "name_00".
inline void AddNumberedFrames(KiteAtlas* atlas, const char* animation, int32_t count)
{
    for (int32_t frame = 0; frame < count; frame++)
    {
        auto* data = pravix::NewObject<KiteSpriteData>();
        data->name = pravix::Str((std::string(animation) + (frame < 10 ? "_0" : "_") + std::to_string(frame)).c_str());
        atlas->spriteList->Add(data);
    }
}
} // namespace Game
