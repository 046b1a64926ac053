#include "managed/game/world/MailRoomProbe.h"

#include <string>

#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentTexts.h"
#include "managed/game/content/MailStore.h"
#include "managed/game/content/MailTexts.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/ProfileKeys.h"
#include "managed/game/world/MailInbox.h"

GAME_CLASS(MailRoomProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

void MailRoomProbe::Awake()
{
    // The language settings' first use loads the player's tables, as the game's start does. The sample has
    // none of the other languages that use pre-loads, so English is current with its tables never read: a
    // switch through a data sheet and back reads them.
    LanguageSettings::Instance();
    LanguageManager::SetLanguageByName(ContentTexts::DataSheet1());
    LanguageManager::SetLanguage(LanguageSettings::GetSavedLanguage());
    // Reached from the menu, the mail room works on the game in play: a new game would take its place.
    GameDataStore* store = GameDataStore::Instance();
    if (pravix::String::IsNullOrEmpty(store->currentPath))
        store->NewGame();
    MailStore::Instance()->Refresh();
}

void MailRoomProbe::Update()
{
    MailRecord* mail = MailStore::Instance()->FindById(mailId);
    if (m_Reported || mail == nullptr || !mail->IsAnswered() || inbox->busy)
        return;
    m_Reported = true;
    GameDataStore* store = GameDataStore::Instance();
    String* path = store->currentPath;
    if (!store->Save(false) || !store->Load(path))
        return;
    const std::string answered = std::to_string(store->GetInt(String::Concat(mailId, MailTexts::AnsweredSuffix())));
    const std::string outcome = std::to_string(store->GetInt(String::Concat(mailId, MailTexts::OutcomeSuffix())));
    const std::string line = GetGameObject()->GetName()->ToUTF8() + ": " + mailId->ToUTF8() + " answered " + answered +
                             ", outcome " + outcome + ", inventory " +
                             store->GetString(ProfileKeys::InventoryKey())->ToUTF8();
    TessalyEngine::Debug::WriteInfo(String::FromUTF8(line.c_str()));
}
} // namespace Game
