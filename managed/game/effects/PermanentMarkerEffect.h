#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// What the permanent markers share: a marker lasts until something ends it, goes at once then, and takes its
// name and description from Self's text id. No managed class of its own: each marker's managed base stays
// UnitEffectBase, and each declares its own Start message, which calls StartUncounted.
template <class Self> class PermanentMarkerEffect : public UnitEffectBase
{
public:
    PermanentMarkerEffect() = default;
    explicit PermanentMarkerEffect(pravix::NoInitTag tag) : UnitEffectBase(tag) {}

    pravix::Routine EndRoutine() override
    {
        TessalyEngine::Object::DestroyImmediate(this);
        co_return;
    }
    pravix::String* GetName() override { return EffectTexts::Name(EffectTextFamily::kA, Self::TextId()); }
    pravix::String* GetDescription() override { return EffectTexts::Description(EffectTextFamily::kA, Self::TextId()); }

protected:
    void StartUncounted()
    {
        UnitEffectBase::Start();
        countsDown = false;
    }
};
} // namespace Game
