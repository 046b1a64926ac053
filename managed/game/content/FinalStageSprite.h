#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KiteSprite;

// Shows the object's sprite only once the campaign's final stage has been played.
class FinalStageSprite : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(FinalStageSprite, TessalyEngine::PravixBehaviour)
public:
    FinalStageSprite() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(sprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
};
} // namespace Game
