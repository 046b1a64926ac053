#include "managed/game/effects/EffectSeal.h"

namespace Game
{
GridUnit* FindSealBearer()
{
    pravix::List<pravix::Ref<GridUnit>>* marked = GameContentLists::Instance()->markedUnits;
    for (int32_t i = 0; marked != nullptr && i < marked->Count(); i++)
    {
        GridUnit* unit = (*marked)[i];
        if (TessalyEngine::Object::IsAlive(unit) && unit->GetGameObject()->GetName()->Contains(SealBearerNameText()))
            return unit;
    }
    return nullptr;
}
} // namespace Game
