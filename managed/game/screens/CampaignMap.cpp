#include "managed/game/screens/CampaignMap.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/engine/Vector3.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/CampaignStage.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/SceneLoader.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/world/SceneRoles.h"

GAME_CLASS(CampaignMap, TessalyEngine::PravixBehaviour)
{
    c.Field("stageNames", &Game::CampaignMap::stageNames);
    c.Field("plates", &Game::CampaignMap::plates);
    c.Field("routePoints", &Game::CampaignMap::routePoints);
    c.Field("stagePoints", &Game::CampaignMap::stagePoints);
    c.Field("marker", &Game::CampaignMap::marker);
    c.Field("stepSeconds", &Game::CampaignMap::stepSeconds);
    c.Field("clearedColor", &Game::CampaignMap::clearedColor);
    c.Field("openColor", &Game::CampaignMap::openColor);
    c.Field("lockedColor", &Game::CampaignMap::lockedColor);
    c.Method("OnStagePlate", &Game::CampaignMap::OnStagePlate);
    c.Method("Back", &Game::CampaignMap::Back);
}

namespace Game
{
using pravix::String;
using TessalyEngine::Debug;

CampaignMap::CampaignMap()
    : stageNames(pravix::NewObject<pravix::List<pravix::Ref<String>>>()),
      plates(pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>()),
      routePoints(pravix::NewObject<pravix::List<pravix::Ref<TessalyEngine::Transform>>>()),
      stagePoints(pravix::NewObject<pravix::List<int32_t>>())
{
}

bool CampaignMap::MoveOnWhenCleared()
{
    const int32_t current = StageProgress::GetCurrentIndex();
    if (current >= stageNames->Count())
        return false;
    String* name = (*stageNames)[current];
    if (!StageProgress::GetCurrentName()->Equals(name))
        StageProgress::SetCurrentName(name);
    if (current + 1 >= stageNames->Count() || ContentDatabase::GetAvailableEntries()->Count() > 0)
        return false;
    if (!StageProgress::Advance())
        return false;
    StageProgress::SetCurrentName((*stageNames)[current + 1]);
    Debug::WriteInfo(String::Concat(String::Concat(LogPrefix(), pravix::Literal<"on to stage ">()),
                                    pravix::Int32::ToString(current + 1)));
    // The new stage is on disk at once: a relaunch finds the campaign where the map left it.
    GameDataStore::Instance()->Save(false);
    return true;
}

void CampaignMap::Start()
{
    const bool moved = MoveOnWhenCleared();
    const int32_t current = StageProgress::GetCurrentIndex();
    // The last stage won stays current with nothing left open.
    const int32_t cleared = ContentDatabase::GetAvailableEntries()->Count() == 0 ? current : current - 1;
    for (int32_t i = 0; i < plates->Count(); i++)
        (*plates)[i]->SetColor(i <= cleared ? clearedColor : i == current ? openColor : lockedColor);
    const int32_t last = stagePoints->Count() - 1;
    const int32_t reached = current < last ? current : last;
    if (reached < 0)
        return;
    walkTo = (*stagePoints)[reached];
    walkFrom = moved && reached > 0 ? (*stagePoints)[reached - 1] : walkTo;
    walkTime = 0;
    PlaceMarker(walkFrom);
}

void CampaignMap::PlaceMarker(int32_t point)
{
    if (marker.Get() != nullptr && point >= 0 && point < routePoints->Count())
        marker->SetPosition((*routePoints)[point]->GetPosition());
}

void CampaignMap::Update()
{
    if (walkFrom == walkTo || marker.Get() == nullptr)
        return;
    walkTime += TessalyEngine::Time::GetDeltaTime();
    const int32_t next = walkFrom + 1;
    const float t = stepSeconds > 0 ? walkTime / stepSeconds : 1.0f;
    if (t >= 1.0f)
    {
        walkFrom = next;
        walkTime = 0;
        PlaceMarker(walkFrom);
        return;
    }
    marker->SetPosition(TessalyEngine::Vector3::Interpolate((*routePoints)[walkFrom]->GetPosition(),
                                                            (*routePoints)[next]->GetPosition(), t));
}

ContentEntry* CampaignMap::ClearedStageEntry(int32_t stage)
{
    auto* prefab = pravix::As<TessalyEngine::GameObject>(TessalyEngine::Resources::Load(
        String::Concat(StageProgress::StagePrefabPrefix(), pravix::Int32::ToString(stage))));
    if (!TessalyEngine::Object::IsAlive(prefab))
        return nullptr;
    if (TessalyEngine::Object::IsAlive(s_ReplayedStage))
        TessalyEngine::Object::Destroy(s_ReplayedStage);
    auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(prefab));
    // The battle's scene reads the entry after this scene is gone.
    TessalyEngine::Object::DontDestroyOnLoad(copy);
    s_ReplayedStage = copy;
    CampaignStage* record = copy->GetComponent<CampaignStage>();
    record->LoadEntries();
    return record->entries->Count() > 0 ? (*record->entries)[0].Get() : nullptr;
}

void CampaignMap::OnStagePlate(float stage)
{
    const int32_t index = static_cast<int32_t>(stage);
    const int32_t current = StageProgress::GetCurrentIndex();
    ContentEntry* entry = nullptr;
    if (index == current)
    {
        ContentDatabase::EntryList* open = ContentDatabase::GetAvailableEntries();
        entry = open->Count() > 0 ? (*open)[0].Get() : nullptr;
    }
    if (entry == nullptr && index >= 0 && index <= current)
        entry = ClearedStageEntry(index);
    if (entry == nullptr)
    {
        Debug::WriteInfo(String::Concat(String::Concat(LogPrefix(), pravix::Literal<"stage is locked: ">()),
                                        pravix::Int32::ToString(index)));
        GameAudio::Instance()->Play(RefusedSound(), false, false, false, 0.8f, 1.0f, 0.0f);
        return;
    }
    StartBattle(entry);
}

void CampaignMap::StartBattle(ContentEntry* entry)
{
    Debug::WriteInfo(
        String::Concat(String::Concat(LogPrefix(), pravix::Literal<"to ">()), entry->GetGameObject()->GetName()));
    GameDataStore::Instance()->Save(false);
    // The loading scene prepares the entry's goals afresh and makes it current.
    SceneLoader::pendingEntry = entry;
    SceneLoader::LoadScene(BattleScene());
}

void CampaignMap::Back()
{
    SceneLoader::LoadScene(SceneRoles::HubScene());
}
} // namespace Game
