#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
class BoardObject;
class GridUnit;

// How the hub's scripted commands find the units, board points and camera they act on. Main thread only.
struct HubCommandLookups
{
    using UnitList = pravix::List<pravix::Ref<GridUnit>>;
    // The director's kind of a listed unit of the content lists.
    static constexpr int32_t kListedKind = 9;

    template <class Matches> static GridUnit* First(UnitList* list, Matches matches)
    {
        for (int32_t i = 0; list != nullptr && i < list->Count(); i++)
            if (GridUnit* unit = (*list)[i]; IsPresent(unit) && matches(unit))
                return unit;
        return nullptr;
    }
    static bool IsPresent(GridUnit* unit);
    // Present and not fallen: a defeated opponent keeps its place in the lists with its object inactive.
    static bool IsStanding(GridUnit* unit);
    // The member id of a character; the memberless kind stands for itself.
    static int32_t MemberIdOf(int32_t character);
    // The first unit of the list with the character's member id.
    static GridUnit* OfCharacter(UnitList* list, int32_t character);
    // The first unit of the list whose object's name holds the text.
    static GridUnit* NamedIn(UnitList* list, pravix::String* text);
    // The first standing unit of the list whose object's name holds the text.
    static GridUnit* StandingNamedIn(UnitList* list, pravix::String* text);
    static GridUnit* SecondGroupUnit(UnitList* list, pravix::String* text);
    // The last spawned listed unit, none when none is.
    static GridUnit* LastListed();
    // The index in units of the first of them that is listed.
    static int32_t IndexOfFirstListed(UnitList* units, UnitList* listed);
    // The current layout's first board object of that name, none when there is none.
    static BoardObject* FindBoardPoint(pravix::String* name);
    // The camera controller's mode and followed index, when there is a controller.
    static void SetCamera(int32_t mode, int32_t index);
    // A unit of group 1 turns its body (0 or 180 degrees about the vertical), any other mirrors it.
    static void Face(GridUnit* unit, bool facingSign);
    static void LogMissing(int32_t kind, int32_t index);
};
} // namespace Game
