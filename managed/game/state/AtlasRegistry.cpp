#include "managed/game/state/AtlasRegistry.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(AtlasRegistry, TessalyEngine::PravixBehaviour) {}

namespace Game
{
KiteAtlas* AtlasRegistry::FindAtlas(pravix::String* name)
{
    if (!TessalyEngine::Object::IsAlive(instance) || instance->atlases == nullptr)
        return nullptr;
    for (int32_t i = 0; i < instance->atlases->Count(); i++)
    {
        KiteAtlas* atlas = (*instance->atlases)[i];
        if (TessalyEngine::Object::IsAlive(atlas) && atlas->GetName()->Equals(name))
            return atlas;
    }
    return nullptr;
}
} // namespace Game
