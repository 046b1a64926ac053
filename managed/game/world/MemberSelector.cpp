#include "managed/game/world/MemberSelector.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"

GAME_CLASS(MemberSelector, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void MemberSelector::Start()
{
    Select(kFirstChoice);
}

void MemberSelector::Select(int32_t index)
{
    if (index < 0 || index >= options->Count())
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(
            pravix::Literal<"MemberSelector: there is no option ">(), pravix::Int32::ToString(index)));
        return;
    }
    marker->GetTransform()->SetPosition((*options)[index]->GetTransform()->GetPosition());
    PlayerProfile::Instance()->selectedMember = index;
}

void MemberSelector::Close()
{
    PanelRegistry* registry = PanelRegistry::Instance();
    if (!TessalyEngine::Object::IsAlive(registry))
        return;
    registry->HideObject(GetGameObject());
    registry->Show(MemberPanel());
}
} // namespace Game
