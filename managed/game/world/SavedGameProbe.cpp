#include "managed/game/world/SavedGameProbe.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ProfileKeys.h"

GAME_CLASS(SavedGameProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

void SavedGameProbe::Say(String* message)
{
    TessalyEngine::Debug::WriteInfo(
        String::Concat(String::Concat(GetGameObject()->GetName(), pravix::Literal<": ">()), message));
}

void SavedGameProbe::Awake()
{
    GameDataStore* store = GameDataStore::Instance();
    // Reached from the menu, the scene works on the game in play, which is newer than any file.
    if (!String::IsNullOrEmpty(store->currentPath))
        return;
    if (store->HasSaveFiles())
    {
        // The profile reads its inventory back from the loaded file, item by item.
        if (!store->LoadByIndex(store->saveFiles->Count() - 1))
            return;
        PlayerProfile* profile = PlayerProfile::Instance();
        Say(String::Concat(pravix::Int32::ToString(profile->GetMaskedValue()), pravix::Literal<" coins">()));
        for (int32_t i = 0; i < profile->inventory->Count(); i++)
            Say(String::Concat(pravix::Literal<"holds ">(), (*profile->inventory)[i]->GetDisplayName()));
        // A score of 0 and no score read alike through the profile: the store tells them apart.
        const auto scoreText = [store](String* key, int32_t score)
        { return store->HasKey(key) ? pravix::Int32::ToString(score) : pravix::Literal<"none">(); };
        Say(JoinTexts(
            {PlayerProfile::IsResultSuccess() ? pravix::Literal<"result won ">() : pravix::Literal<"result lost ">(),
             PlayerProfile::GetResultTag(), pravix::Literal<" ">(),
             scoreText(ProfileKeys::ResultScoreKey(), PlayerProfile::GetResultScore()), pravix::Literal<" of ">(),
             scoreText(ProfileKeys::ResultScoreMaxKey(), PlayerProfile::GetResultScoreMax()),
             PlayerProfile::IsResultPending() ? pravix::Literal<", pending">() : pravix::Literal<", shown">()}));
        return;
    }
    store->NewGame();
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->SetMaskedValue(funds);
    for (int32_t i = 0; materials.Get() != nullptr && i < materials->Count(); i++)
        profile->AddItems((*materials)[i], 1);
}

// The store may have saved itself at the same quit, before this behaviour heard of it.
void SavedGameProbe::OnApplicationQuit()
{
    GameDataStore* store = GameDataStore::Instance();
    if (!store->isSaved)
        store->Save(false);
}
} // namespace Game
