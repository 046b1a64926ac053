#include "managed/game/screens/ManagementMenu.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/screens/SlotNameProbe.h"
#include "managed/game/screens/dialogue/DialogueSceneFlow.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/SceneRoles.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/world/OptionsMenu.h"

GAME_CLASS(ManagementMenu, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void ManagementMenu::SaveGameInPlay()
{
    GameDataStore* store = GameDataStore::Instance();
    if (!pravix::String::IsNullOrEmpty(store->currentPath) && !store->isSaved)
        store->Save(false);
}

void ManagementMenu::Start()
{
    if (showsOptions)
        options = OptionsMenu::Open();
    if (!settlesResult || !FlowController::ApplyStageResult())
        return;
    TessalyEngine::Debug::WriteInfo(pravix::String::Concat(
        SettledLogPrefix(), pravix::Int32::ToString(PlayerProfile::Instance()->GetMaskedValue())));
    // On disk at once: a player who quits from the menu finds the paid coins in the next launch.
    SaveGameInPlay();
}

void ManagementMenu::Update()
{
    // Closed, the options leave nothing else to do on their screen.
    if (showsOptions && options.Get() != nullptr && !TessalyEngine::Object::IsAlive(options.Get()))
    {
        options = nullptr;
        Open(SceneRoles::HubScene());
    }
}

void ManagementMenu::Open(pravix::String* scene)
{
    if (scene->Equals(BattleScene()))
    {
        OpenNextBattle();
        return;
    }
    if (scene->Equals(EpisodesScene()))
        NameStage();
    TessalyEngine::Debug::WriteInfo(pravix::String::Concat(LogPrefix(), scene));
    SaveGameInPlay();
    SceneLoader::LoadScene(scene);
}

void ManagementMenu::NameStage()
{
    const int32_t stage = StageProgress::GetCurrentIndex();
    if (stageNames.Get() == nullptr || stage < 0 || stage >= stageNames->Count())
        return;
    // A stage just reached is named at once, so that its battle is offered on this same tap.
    if (SlotNameProbe::NameStage((*stageNames)[stage]) && stage + 1 < stageNames->Count())
        SlotNameProbe::NameStage((*stageNames)[stage + 1]);
}

void ManagementMenu::OpenNextBattle()
{
    NameStage();
    ContentDatabase::EntryList* open = ContentDatabase::GetAvailableEntries();
    if (open->Count() == 0)
    {
        if (StageProgress::GetCurrentIndex() == finalStage && endingPanel != nullptr)
        {
            TessalyEngine::Debug::WriteInfo(pravix::String::Concat(EndingLogPrefix(), StageProgress::GetCurrentName()));
            SaveGameInPlay();
            endingPanel->SetActive(true);
            return;
        }
        TessalyEngine::Debug::WriteInfo(pravix::String::Concat(StageDoneLogPrefix(), StageProgress::GetCurrentName()));
        auto* options = TextArray({PopupDialog::NoticeButtonText()});
        PopupDialog::Show(nullptr, LanguageManager::Get(StageDoneTitleKey(), TextTableNames::General()),
                          LanguageManager::Get(StageDoneTextKey(), TextTableNames::General()), options,
                          pravix::String::Empty());
        return;
    }
    ContentEntry* next = (*open)[0];
    TessalyEngine::Debug::WriteInfo(
        pravix::String::Concat(pravix::String::Concat(LogPrefix(), BattleScene()),
                               pravix::String::Concat(EntryLogInfix(), next->GetGameObject()->GetName())));
    SaveGameInPlay();
    // The loading scene prepares the entry's goals afresh and makes it current, as for the title's first mission;
    // a stage's dialogue plays on the way, and the battle then plays the entry that is current.
    SceneLoader::pendingEntry = next;
    SceneLoader::LoadScene(DialogueSceneFlow::CurrentStageHasDialogue() ? DialogueSceneFlow::SceneName()
                                                                        : BattleScene());
}
} // namespace Game
