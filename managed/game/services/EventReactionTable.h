#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
class ScriptLine;
} // namespace Game
namespace TessalyEngine
{
class Transform;
}
namespace Game
{

// The events a unit may comment on, 0 to 155, named by number.
enum class ReactionEventId : int32_t
{
    First = 0,
    Last = 155,
};

// The spoken lines of the units' events, read from the reactions' text table: entry k of the reference
// language names the event of line k, the player's language holds the line.
class EventReactionTable
{
public:
    EventReactionTable() = delete;

    static constexpr pravix::TextConstant<"reaction"> KeyPrefix{};
    static constexpr pravix::TextConstant<"eu"> ReferenceLanguage{};
    // "Event" followed by the decimal id.
    static pravix::String* EventName(int32_t id);

    static pravix::List<int32_t>* EventIds();
    static pravix::List<pravix::Ref<pravix::String>>* Lines();
    // Decides by the event's chance whether the speaker says one of its lines (a draw equal to the chance
    // fires), starts the line on the reaction director without waiting for it, and answers the pause the
    // caller waits: the event's duration when it fired, else 0.
    static float Trigger(int32_t eventId, TessalyEngine::Transform* speaker);
    // The event's pause in seconds and the chance it fires; ids outside 0-155 take 0.8 s and 1.25.
    static float DurationOf(int32_t eventId);
    static float ChanceOf(int32_t eventId);
    // A draw in 0..1 fires an event up to and including its chance.
    static bool Fires(float draw, float chance) { return draw <= chance; }
    // A new record whose text is one of the event's lines, each equally likely; raises
    // ArgumentOutOfRangeException when the event has none.
    static ScriptLine* PickLine(int32_t eventId);
    // Reads the numbered lines until a text carries the missing-text tag or the table answers nothing (it
    // is not loaded), unless lines are there already; a reference text that names no event ends the
    // reading with an error. Ends in the player's saved language.
    static void LoadLines();
    // Empties both lists and reads them again, in the language now saved.
    static void ReloadLines();

private:
    static inline pravix::Ref<pravix::List<int32_t>> s_EventIds;
    static inline pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> s_Lines;
};
} // namespace Game

PRAVIX_ENUM(Game::ReactionEventId)
