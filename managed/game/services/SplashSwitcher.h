#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Fades the splash in from black, holds it, fades to black and switches to the next object.
class SplashSwitcher : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SplashSwitcher, TessalyEngine::PravixBehaviour)
public:
    SplashSwitcher() = default;

    static constexpr int32_t kCoverDepth = -1;

    PRAVIX_MESSAGE(void, Start);
    pravix::Routine Switch();

    PRAVIX_FIELD(nextObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(splashObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
