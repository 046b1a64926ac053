#pragma once
#include <initializer_list>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

namespace Game
{
// An atlas holding one frame of each animation under its bare name, the frames a view falls back to when
// the atlas has none of its own name.
inline KiteAtlas* MakeFrameAtlas(std::initializer_list<const char*> animations)
{
    KiteAtlas* atlas = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Frames"))->AddComponent<KiteAtlas>();
    for (const char* animation : animations)
    {
        auto* frame = pravix::NewObject<KiteSpriteData>();
        frame->name = pravix::Str((std::string(animation) + "_00").c_str());
        atlas->spriteList->Add(frame);
    }
    return atlas;
}
} // namespace Game
