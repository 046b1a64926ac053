#include "managed/game/effects/EventReactionTable.h"

#include <array>
#include <string>

#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Random.h"
#include "managed/game/effects/ScriptLine.h"
#include "managed/game/state/LanguageManager.h"
#include "managed/game/state/LanguageSettings.h"
#include "managed/game/state/TextTableNames.h"

namespace eventreactiontabledetail
{
constexpr int32_t kEventCount = 156;

const std::array<std::string, kEventCount>& EventNames()
{
    static const std::array<std::string, kEventCount> names = []
    {
        std::array<std::string, kEventCount> made;
        for (int32_t id = 0; id < kEventCount; id++)
            made[static_cast<size_t>(id)] = "Event" + std::to_string(id);
        return made;
    }();
    return names;
}
} // namespace eventreactiontabledetail
using namespace eventreactiontabledetail;

PRAVIX_DEFINE_ENUM(Game::ReactionEventId, "Game.dll", "Game", "ReactionEventId")
{
    for (int32_t id = 0; id < kEventCount; id++)
        c.Literal(EventNames()[static_cast<size_t>(id)].c_str(), static_cast<Game::ReactionEventId>(id));
}

namespace Game
{
namespace eventreactiontabledetail2
{
using pravix::String;

void BackToTheSavedLanguage()
{
    LanguageSettings::Instance();
    LanguageManager::SetLanguage(LanguageSettings::GetSavedLanguage());
}
} // namespace eventreactiontabledetail2
using namespace eventreactiontabledetail2;

String* EventReactionTable::EventName(int32_t id)
{
    return String::Concat(pravix::Literal<"Event">(), pravix::Int32::ToString(id));
}

pravix::List<int32_t>* EventReactionTable::EventIds()
{
    if (s_EventIds.Get() == nullptr)
        s_EventIds = pravix::NewObject<pravix::List<int32_t>>();
    return s_EventIds;
}

pravix::List<pravix::Ref<String>>* EventReactionTable::Lines()
{
    if (s_Lines.Get() == nullptr)
        s_Lines = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    return s_Lines;
}

ScriptLine* EventReactionTable::PickLine(int32_t eventId)
{
    pravix::List<int32_t>* ids = EventIds();
    auto* found = pravix::NewObject<pravix::List<int32_t>>();
    for (int32_t k = 0; k < ids->Count(); k++)
        if ((*ids)[k] == eventId)
            found->Add(k);
    auto* texts = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    for (int32_t i = 0; i < found->Count(); i++)
        texts->Add((*Lines())[(*found)[i]]);
    auto* line = pravix::NewObject<ScriptLine>();
    line->text = (*texts)[TessalyEngine::Random::Range(0, texts->Count())];
    return line;
}

void EventReactionTable::LoadLines()
{
    if (EventIds()->Count() > 0 && Lines()->Count() > 0)
        return;
    String* table = TextTableNames::Reactions();
    for (int32_t k = 0;; k++)
    {
        String* key = String::Concat(KeyPrefix(), pravix::Int32::ToString(k));
        String* text = LanguageManager::Get(key, table);
        if (String::IsNullOrEmpty(text) || text->Contains(LanguageManager::MissingTextTag()))
            return;
        LanguageManager::SetLanguageByName(ReferenceLanguage());
        String* name = LanguageManager::Get(key, table);
        ReactionEventId id = ReactionEventId::First;
        if (!pravix::Enum::TryParse(name, id))
        {
            BackToTheSavedLanguage();
            TessalyEngine::Debug::WriteError(
                String::Concat(pravix::Literal<"EventReactionTable: the reaction names no event: ">(), name));
            return;
        }
        EventIds()->Add(static_cast<int32_t>(id));
        BackToTheSavedLanguage();
        Lines()->Add(LanguageManager::Get(key, table));
    }
}

void EventReactionTable::ReloadLines()
{
    s_EventIds = pravix::NewObject<pravix::List<int32_t>>();
    s_Lines = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    LoadLines();
}
} // namespace Game
