#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KiteSprite;

// A button's event flips the object's sprite between two sprite names, A first when the flag is set.
class SpriteNameToggle : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SpriteNameToggle, TessalyEngine::PravixBehaviour)
public:
    SpriteNameToggle() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Toggle);

    PRAVIX_FIELD(sprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(spriteNameA, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(spriteNameB, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(showA, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
