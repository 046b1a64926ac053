#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// Shows its target only in one pointer input mode; the mouse's mode covers touch as well.
class InputModeVisibility : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(InputModeVisibility, TessalyEngine::PravixBehaviour)
public:
    InputModeVisibility() = default;

    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(mode, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
