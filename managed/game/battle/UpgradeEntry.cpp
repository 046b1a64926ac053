#include "managed/game/battle/UpgradeEntry.h"

#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/UpgradeNode.h"

GAME_CLASS(UpgradeEntry, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

String* UpgradeEntry::GetTitle()
{
    String* name = GetGameObject()->GetName();
    return LanguageSettings::Instance()->GetTextOr(String::Concat(name, UpgradeNode::TitleSuffix()),
                                                   UpgradeNode::TextTable(), name);
}

String* UpgradeEntry::GetDescription()
{
    return LanguageSettings::Instance()->GetTextOr(
        String::Concat(GetGameObject()->GetName(), UpgradeNode::DescriptionSuffix()), UpgradeNode::TextTable(),
        String::Empty());
}

bool UpgradeEntry::IsUnlocked(TessalyEngine::Object* reference)
{
    if (reference == nullptr)
        return false;
    String* name = reference->GetName();
    auto* nodes = PlayerProfile::Instance()->upgradeNodes.Get();
    for (int32_t i = 0; nodes != nullptr && i < nodes->Count(); i++)
    {
        UpgradeNode* node = (*nodes)[i];
        if (*node->GetGameObject()->GetName() == *name)
            return node->IsOwned();
    }
    return false;
}

String* UpgradeEntry::LevelKey()
{
    return String::Concat(LevelKeyPrefix(), GetGameObject()->GetName());
}

int32_t UpgradeEntry::GetLevel()
{
    return GameDataStore::Instance()->GetIntOr(LevelKey(), 0);
}

void UpgradeEntry::SetLevel(int32_t level)
{
    GameDataStore::Instance()->SetInt(LevelKey(), level);
}

int32_t UpgradeEntry::GetCost()
{
    const int32_t maximum = GetMaxLevel();
    if (maximum <= 0)
        return 0;
    // Halves go to the even neighbour, so half the maximum already costs nothing; a level past the
    // maximum never pays the player.
    const float share =
        TessalyEngine::Mathf::RoundValue(1.0f - static_cast<float>(GetLevel()) / static_cast<float>(maximum));
    return GetPrice() * TessalyEngine::Mathf::MaxOf(0, static_cast<int32_t>(share));
}
} // namespace Game
