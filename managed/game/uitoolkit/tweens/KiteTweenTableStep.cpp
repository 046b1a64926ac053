#include "managed/game/uitoolkit/tweens/KiteTweenTableStep.h"

#include "managed/game/uitoolkit/tools/KiteTools.h"

namespace Game
{
bool RequestTableLayout(TessalyEngine::GameObject* gameObject, pravix::Ref<KiteTable>& cached)
{
    if (cached == nullptr)
        cached = KiteTools::FindComponentUpwards<KiteTable>(gameObject);
    if (cached == nullptr)
        return false;
    cached->RequestReposition(true);
    return true;
}
} // namespace Game
