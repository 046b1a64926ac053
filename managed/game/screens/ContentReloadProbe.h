#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/content/ContentEntry.h"

namespace Game
{
// Reads the current stage's record again; nothing in the game's flow calls it.
class ContentReloadProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ContentReloadProbe, TessalyEngine::PravixBehaviour)
public:
    ContentReloadProbe() = default;

    static void Reload();
};
} // namespace Game
