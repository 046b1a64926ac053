#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Marks the text under it as skipped by the player.
class TextSkipMark : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TextSkipMark, TessalyEngine::PravixBehaviour)
public:
    TextSkipMark() = default;

    PRAVIX_FIELD(mark, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
