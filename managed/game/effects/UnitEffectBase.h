#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A timed effect on a unit, on the unit's resolver's object: its id, by which the status panels key its
// icon, and the turns it has left. Main thread only.
class UnitEffectBase : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UnitEffectBase, TessalyEngine::PravixBehaviour)
public:
    UnitEffectBase() = default;

    virtual pravix::String* GetName() { return pravix::Literal<"Effect">(); }
    virtual pravix::String* GetDescription() { return pravix::Literal<"An effect.">(); }
    virtual pravix::String* GetIconName() { return pravix::Literal<"EffectIcon">(); }

    // Empty for an effect that shows no icon.
    pravix::Ref<pravix::String> effectId;
    int32_t turnsLeft = 0;
    // Clear for an effect that lasts until something ends it.
    bool countsDown = true;
};
} // namespace Game
