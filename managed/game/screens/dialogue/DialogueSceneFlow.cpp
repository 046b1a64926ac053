#include "managed/game/screens/dialogue/DialogueSceneFlow.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/screens/dialogue/DialogueBox.h"
#include "managed/game/screens/dialogue/DialogueScript.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"

GAME_CLASS(DialogueSceneFlow, TessalyEngine::PravixBehaviour) {}

namespace Game
{
bool DialogueSceneFlow::CurrentStageHasDialogue()
{
    LanguageSettings::Instance();
    LanguageManager::SetLanguage(LanguageSettings::GetSavedLanguage());
    pravix::String* first = LanguageManager::Get(DialogueBox::LineKey(1), DialogueScriptText::DialogueTableName());
    return first != nullptr && !first->Contains(LanguageManager::MissingTextTag());
}

pravix::Routine DialogueSceneFlow::Start()
{
    // The box bound its tree as it woke, before any start.
    DialogueBox* box = DialogueBox::Instance();
    co_yield box->StartCoroutine(box->MakeLoadScriptRoutine(pravix::NewObject<DialogueScript>()).Get());
    TessalyEngine::Debug::WriteInfo(pravix::String::Concat(NextSceneLogPrefix(), nextScene.Get()));
    SceneLoader::LoadScene(nextScene.Get());
}
} // namespace Game
