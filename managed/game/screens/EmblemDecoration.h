#pragma once

#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Names the title emblem's decoration, which the title menu shows on its main screen only.
class EmblemDecoration : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EmblemDecoration, TessalyEngine::PravixBehaviour)
public:
    EmblemDecoration() = default;

    PRAVIX_FIELD(decoration, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
