#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Marks a scene whose menus stop time and shrink while open; the parent of the referenced object is
// hidden while the pause menu is open.
class MenuScaleMarker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MenuScaleMarker, TessalyEngine::PravixBehaviour)
public:
    MenuScaleMarker() = default;

    PRAVIX_FIELD(objectReference, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};

// The main camera's drift: 1 at rest; the options menu eases it to 0 in the title scene.
class CameraDrift : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CameraDrift, TessalyEngine::PravixBehaviour)
public:
    CameraDrift() = default;

    PRAVIX_FIELD(value, pravix::kFieldPublic, float) = 1.0f;
};

// Two texts a label carries beside its own, as a hint's title and body.
class LabelTextPair : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LabelTextPair, TessalyEngine::PravixBehaviour)
public:
    LabelTextPair() = default;

    PRAVIX_FIELD(firstText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(secondText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
