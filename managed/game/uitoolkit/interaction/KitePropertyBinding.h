#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/interaction/KitePropertyReference.h"

namespace Game
{
// Copies a member's value to another member, from source to target, back, or both ways, once at start or
// at every update, late update or fixed update.
class KitePropertyBinding : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KitePropertyBinding, TessalyEngine::PravixBehaviour)
public:
    enum Direction : int32_t
    {
        kSourceToTarget = 0,
        kTargetToSource = 1,
        kBothWays = 2,
    };
    enum UpdateCondition : int32_t
    {
        kOnStart = 0,
        kOnUpdate = 1,
        kOnLateUpdate = 2,
        kOnFixedUpdate = 3,
    };

    KitePropertyBinding();

    // A binding on start only switches itself off after its one copy.
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, LateUpdate);
    PRAVIX_MESSAGE(void, FixedUpdate);

    void UpdateTarget();
    void ClearCaches();

    PRAVIX_FIELD(sourceRef, pravix::kFieldPublic, pravix::Ref<KitePropertyReference>);
    PRAVIX_FIELD(targetRef, pravix::kFieldPublic, pravix::Ref<KitePropertyReference>);
    PRAVIX_FIELD(direction, pravix::kFieldPublic, int32_t) = kSourceToTarget;
    PRAVIX_FIELD(updateCondition, pravix::kFieldPublic, int32_t) = kOnUpdate;
    PRAVIX_FIELD(editMode, pravix::kFieldPublic, bool) = true;
    // The value last copied both ways.
    PRAVIX_FIELD(lastValue, pravix::kFieldPrivate | pravix::kFieldNotSerialized, pravix::Ref<pravix::Object>);
};
} // namespace Game
