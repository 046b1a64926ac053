#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A screen that keeps the back key from opening menus while it exists.
class MenuBlocker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MenuBlocker, TessalyEngine::PravixBehaviour)
public:
    MenuBlocker() = default;
};
} // namespace Game
