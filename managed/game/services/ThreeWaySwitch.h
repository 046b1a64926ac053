#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Shows one of three objects; the middle one at start.
class ThreeWaySwitch : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ThreeWaySwitch, TessalyEngine::PravixBehaviour)
public:
    ThreeWaySwitch() = default;

    PRAVIX_MESSAGE(void, Start);
    // An option outside 0..2 hides all three.
    void Show(int32_t option);

    PRAVIX_FIELD(option0, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(option1, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(option2, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
