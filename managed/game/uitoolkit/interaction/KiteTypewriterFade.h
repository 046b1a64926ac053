#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/core/GameGenericList.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"

namespace Game
{
class KiteScrollView;
class UILabel;

// A piece of revealed text that is still fading in.
class KiteTypewriterFade : public pravix::Object
{
    PRAVIX_OBJECT(KiteTypewriterFade, pravix::Object)
public:
    KiteTypewriterFade() = default;

    int32_t index = 0;
    pravix::Ref<pravix::String> text;
    float alpha = 0.0f;
};
} // namespace Game
