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

    pravix::Ref<KitePropertyReference> sourceRef;
    pravix::Ref<KitePropertyReference> targetRef;
    int32_t direction = kSourceToTarget;
    int32_t updateCondition = kOnUpdate;
    bool editMode = true;
    // The value last copied both ways.
    pravix::Ref<pravix::Object> lastValue;
};
} // namespace Game
