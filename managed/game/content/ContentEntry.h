#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// One playable entry, on its prefab; its object's name is its identity in the completed lists.
class ContentEntry : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ContentEntry, TessalyEngine::PravixBehaviour)
public:
    ContentEntry() = default;

    // The stage's final entry: offered once enough entries are completed, and finishing it ends the stage.
    bool flagB = false;
};
} // namespace Game
