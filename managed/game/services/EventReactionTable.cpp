#include "managed/game/services/EventReactionTable.h"

#include <array>
#include <string>

#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Random.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/ScriptDirector.h"
#include "managed/game/services/ScriptLine.h"
#include "managed/game/services/TextTableNames.h"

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
constexpr int32_t kSecondHalfStart = 64;

// The pauses and chances in two halves, ids 0-63 and 64-155, filled from the ranges that share a value.
struct EventTables
{
    std::array<float, kSecondHalfStart> firstDurations{};
    std::array<float, kEventCount - kSecondHalfStart> secondDurations{};
    std::array<float, kSecondHalfStart> firstChances{};
    std::array<float, kEventCount - kSecondHalfStart> secondChances{};
};

struct Span
{
    int32_t first;
    int32_t last;
    float value;
};

constexpr Span kDurations[] = {
    {0, 11, 0.8f},    {12, 12, 0.3f},   {13, 17, 0.8f},   {18, 21, 1.5f},   {22, 32, 0.8f},
    {33, 33, 1.5f},   {34, 34, 1.8f},   {35, 45, 0.8f},   {46, 46, 1.4f},   {47, 127, 0.8f},
    {128, 130, 1.5f}, {131, 131, 1.4f}, {132, 136, 0.8f}, {137, 137, 1.7f}, {138, 139, 0.8f},
    {140, 140, 1.2f}, {141, 150, 0.8f}, {151, 151, 1.8f}, {152, 154, 0.8f}, {155, 155, 0.3f},
};
constexpr Span kChances[] = {
    {0, 0, 0.2f},   {1, 2, 0.1f},   {3, 3, 0.25f},   {4, 4, 0.22f},   {5, 5, 0.2f},    {6, 6, 0.3f},   {7, 8, 0.15f},
    {9, 9, 0.35f},  {10, 10, 0.2f}, {11, 11, 0.25f}, {12, 12, 0.22f}, {13, 14, 0.3f},  {15, 17, 1.0f}, {18, 18, 0.2f},
    {19, 19, 0.4f}, {20, 20, 0.6f}, {21, 83, 1.0f},  {84, 85, 1.5f},  {86, 155, 1.0f},
};

const EventTables& Tables()
{
    static const EventTables tables = []
    {
        EventTables made;
        auto fill = [](const auto& spans, auto& first, auto& second)
        {
            for (const Span& span : spans)
                for (int32_t id = span.first; id <= span.last; id++)
                    (id < kSecondHalfStart ? first[static_cast<size_t>(id)]
                                           : second[static_cast<size_t>(id - kSecondHalfStart)]) = span.value;
        };
        fill(kDurations, made.firstDurations, made.secondDurations);
        fill(kChances, made.firstChances, made.secondChances);
        return made;
    }();
    return tables;
}

constexpr float kOtherDuration = 0.8f;
constexpr float kOtherChance = 1.25f;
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

float EventReactionTable::DurationOf(int32_t eventId)
{
    if (eventId < 0 || eventId >= kEventCount)
        return kOtherDuration;
    return eventId < kSecondHalfStart ? Tables().firstDurations[static_cast<size_t>(eventId)]
                                      : Tables().secondDurations[static_cast<size_t>(eventId - kSecondHalfStart)];
}

float EventReactionTable::ChanceOf(int32_t eventId)
{
    if (eventId < 0 || eventId >= kEventCount)
        return kOtherChance;
    return eventId < kSecondHalfStart ? Tables().firstChances[static_cast<size_t>(eventId)]
                                      : Tables().secondChances[static_cast<size_t>(eventId - kSecondHalfStart)];
}

float EventReactionTable::Trigger(int32_t eventId, TessalyEngine::Transform* speaker)
{
    const float duration = DurationOf(eventId);
    if (!Fires(TessalyEngine::Random::Range(0.0f, 1.0f), ChanceOf(eventId)))
        return 0;
    ScriptDirector* director = ScriptDirector::Instance();
    if (!EventIds()->Contains(eventId))
    {
        // The table lacks a line the game asks for: say nothing, keep the caller's pause.
        if (!director->SilentEvents()->Contains(eventId))
        {
            director->SilentEvents()->Add(eventId);
            TessalyEngine::Debug::WriteWarning(String::Concat(
                pravix::Literal<"EventReactionTable: no line for event ">(), pravix::Int32::ToString(eventId)));
        }
        return duration;
    }
    director->StartLine(PickLine(eventId), speaker);
    return duration;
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
