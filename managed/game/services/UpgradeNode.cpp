#include "managed/game/services/UpgradeNode.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StageProgress.h"

GAME_CLASS(UpgradeNode, TessalyEngine::PravixBehaviour) {}

namespace Game
{
bool UpgradeNode::IsOwned()
{
    return GameDataStore::Instance()->GetBoolOr(pravix::String::Concat(OwnedKeyPrefix(), GetGameObject()->GetName()),
                                                false);
}

void UpgradeNode::SetOwned(bool owned)
{
    GameDataStore::Instance()->SetBool(pravix::String::Concat(OwnedKeyPrefix(), GetGameObject()->GetName()), owned);
}

bool UpgradeNode::IsActive()
{
    return IsOwned() && (!TessalyEngine::Object::IsAlive(nextLevel) || !nextLevel->IsOwned() || !nextLevel->IsActive());
}

bool UpgradeNode::CanBuy()
{
    using TessalyEngine::Object;
    return (!Object::IsAlive(requirementA) || requirementA->IsOwned()) &&
           (!Object::IsAlive(requirementB) || requirementB->IsOwned()) && StageProgress::GetCurrentIndex() >= minStage;
}

bool UpgradeNode::IsSuperseded()
{
    using TessalyEngine::Object;
    const bool nextOfRequirement = (Object::IsAlive(requirementA) && requirementA->nextLevel.Get() == this) ||
                                   (Object::IsAlive(requirementB) && requirementB->nextLevel.Get() == this);
    return (nextOfRequirement && !IsOwned()) || (Object::IsAlive(nextLevel) && nextLevel->IsOwned());
}

pravix::String* UpgradeNode::GetTitle()
{
    pravix::String* name = GetGameObject()->GetName();
    return LanguageSettings::Instance()->GetTextOr(pravix::String::Concat(name, TitleSuffix()), TextTable(), name);
}

pravix::String* UpgradeNode::GetDescription()
{
    return LanguageSettings::Instance()->GetTextOr(
        pravix::String::Concat(GetGameObject()->GetName(), DescriptionSuffix()), TextTable(), pravix::String::Empty());
}
} // namespace Game
