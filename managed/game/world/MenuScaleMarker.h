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
} // namespace Game
