#pragma once
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// Where the strike scene puts things: one stand point per party unit (the first is also where the camera
// looks first), the two large effects' points and the target's point.
class StrikeScenePoints : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StrikeScenePoints, TessalyEngine::PravixBehaviour)
public:
    StrikeScenePoints() = default;

    pravix::Ref<pravix::Array<pravix::Ref<TessalyEngine::Transform>>> unitPoints;
    pravix::Ref<TessalyEngine::Transform> effectPointA;
    pravix::Ref<TessalyEngine::Transform> targetPoint;
    pravix::Ref<TessalyEngine::Transform> effectPointB;
};
} // namespace Game
