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

    PRAVIX_FIELD(unitPoints, pravix::kFieldPublic, pravix::Ref<pravix::Array<pravix::Ref<TessalyEngine::Transform>>>);
    PRAVIX_FIELD(effectPointA, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(targetPoint, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(effectPointB, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
};
} // namespace Game
