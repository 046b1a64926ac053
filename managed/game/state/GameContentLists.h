#pragma once
#include <cstdint>

#include <optional>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class GridUnit;
class SpawnPoint;
class TeamMember;

// The battle scene's unit lists, read once from the text tables: the listed units' resource names (a
// name's index is the unit's content index), a second group's names and the flagged content indices; and
// the listed units spawned so far, which the hub's tests and goals treat specially. Made on an object of
// its own when the scene has none. Main thread only.
class GameContentLists : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GameContentLists, TessalyEngine::PravixBehaviour)
public:
    GameContentLists();

    static constexpr pravix::TextConstant<"GameContentLists"> ObjectName{};
    // The lists are read in the identifier language; a flag column is the same key in the flag language.
    static constexpr pravix::TextConstant<"eu"> IdentifierLanguage{};
    static constexpr pravix::TextConstant<"fo"> FlagLanguage{};
    static constexpr pravix::TextConstant<"Units"> UnitTable{};
    static constexpr pravix::TextConstant<"unit"> UnitKeyPrefix{};
    static constexpr pravix::TextConstant<"ally"> SecondKeyPrefix{};
    static constexpr pravix::TextConstant<"off"> OffText{};
    // The data store's int that swaps two of the second group's names.
    static constexpr pravix::TextConstant<"unitListMode"> SwapModeKey{};
    static constexpr pravix::TextConstant<"GameContentLists: no unit list without the text table "> UnloadedTableText{};

    // The scene's lists; made, and read from the tables, when there are none.
    static GameContentLists* Instance();
    PRAVIX_MESSAGE(void, Start);

    // The last spawned listed unit; an empty list is an index failure.
    GridUnit* GetLastSpawned();
    // A random spawned unit of the content index, of the object name, or the unit itself; none when none is.
    GridUnit* PickSpawnedByKind(int32_t kind);
    GridUnit* PickSpawnedByName(pravix::String* name);
    GridUnit* PickSpawned(GridUnit* unit);
    // The flag column's text, lower-cased, is the off text.
    static bool IsFlagOff(pravix::String* text);

    // Spawning. Each routine finds its board spawn point by name (a missing one is logged and spawns
    // nothing), brings the unit in there through the point's entry routine and enters it in the hub's list.
    // A listed unit of the other side, kept in markedUnits and last in the turn order; the kind, when not 0,
    // becomes the point's.
    pravix::Routine MakeListedUnitRoutine(int32_t index, pravix::String* pointName, int32_t kind, bool entryFlag);
    // The same behind the party in the turn order, facing its top threat.
    pravix::Routine MakeListedUnitInLineRoutine(int32_t index, pravix::String* pointName, int32_t kind);
    pravix::Routine MakeListedUnitAtPointRoutine(int32_t index, SpawnPoint* point, bool entryFlag, float faceX,
                                                 float faceY);
    // After the delay the unit's spawn effect.
    pravix::Routine MakeSpawnEffectRoutine(GridUnit* unit, float seconds);
    // The point's portal opens, the units come in order (a flagged one in line, without waiting when told),
    // and the portal closes.
    pravix::Routine MakeSpawnRoutine(pravix::String* pointName, pravix::List<int32_t>* indices, int32_t kind,
                                     bool wait);
    // The wave of the point table: each unit at the spawn point nearest its planned cell (the first of
    // equals, within kSpawnPointReach).
    pravix::Routine MakeSpawnFromTableRoutine(pravix::String* waveName);
    // A unit of the second group joins the party (behind it in the turn order) without a roster member;
    // with kindTwo the point takes kind 2. It faces right with facingSign, else left.
    pravix::Routine MakeSpawnUnitRoutine(int32_t index, pravix::String* pointName, bool kindTwo, int32_t flagA,
                                         std::optional<TessalyEngine::Vector2> face, bool facingSign, bool entryFlag);
    // A roster member's unit joins at the front of the party, its member id named by its member's prefab.
    pravix::Routine MakeSpawnMemberRoutine(TeamMember* member, pravix::String* pointName, bool kindTwo, int32_t flagA,
                                           std::optional<TessalyEngine::Vector2> face, bool facingSign, bool entryFlag);
    // A point's portal animation forward (open) or back (close), waited for; bounded for one that loops.
    pravix::Routine MakePortalRoutine(SpawnPoint* point, bool open);
    static constexpr pravix::TextConstant<"Units/"> ListedUnitPrefix{};
    static constexpr pravix::TextConstant<": no spawn point of that name"> MissingSpawnPointText{};
    static constexpr pravix::TextConstant<": no spawn point near a planned cell"> NoSpawnPointNearText{};
    static constexpr pravix::TextConstant<"GameContentLists: gave up waiting for the portal of "> LoopingPortalText{};
    static constexpr pravix::TextConstant<"appear"> SpawnEffectName{};
    static constexpr pravix::TextConstant<"Allies/"> SecondUnitPrefix{};
    static constexpr pravix::TextConstant<"Units/Member"> MemberUnitPath{};
    static constexpr pravix::TextConstant<"GameContentLists: no member id named "> UnknownMemberKindText{};
    // A party-side unit arriving on a kind-2 point.
    static constexpr pravix::TextConstant<"arrival"> ArrivalEffectA{};
    static constexpr pravix::TextConstant<"arrival_alt"> ArrivalEffectB{};
    static constexpr float kArrivalEffectDelay = 0.8f;
    static constexpr pravix::TextConstant<"unit_spawn"> SpawnSound{};
    static constexpr float kSpawnSoundVolume = 0.7f;
    static constexpr float kSpawnPause = 0.25f;
    static constexpr float kGroupPause = 0.5f;
    static constexpr int32_t kWaveKind = 4;
    static constexpr float kWaveMinPause = 0.1f;
    static constexpr float kWaveMaxPause = 0.3f;
    static constexpr int32_t kSpawnPointReach = 200;
    static constexpr int32_t kPortalWaitFrames = 600;

    PRAVIX_FIELD(secondNames, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(unitNames, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(flaggedIndices, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    // In spawn order.
    PRAVIX_FIELD(markedUnits, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GridUnit>>>);

private:
    // Reads the lists, then goes back to the player's language.
    void ReadLists();
    template <class Matches> GridUnit* PickSpawnedWhere(Matches matches);
    SpawnPoint* FindSpawnPoint(pravix::String* name);
    // The same with the point's first flag set to the flag, unless that is 0.
    SpawnPoint* FindSpawnPoint(pravix::String* name, int32_t flag);
    SpawnPoint* NearestSpawnPoint(TessalyEngine::Vector2 cell);
    // The listed unit of the index made at the point's first stand place, set up, its view hidden.
    GridUnit* SpawnListedUnit(int32_t index, SpawnPoint* point);
    void StartSpawnEffect(GridUnit* unit);
    void FaceTopThreat(GridUnit* unit);
    void FaceNearestPartyUnit(GridUnit* unit);
    static void ResetCamera();
    GridUnit* SpawnPartySideUnit(pravix::String* prefabPath, pravix::String* name, SpawnPoint* point,
                                 TessalyEngine::Quaternion rotation, TeamMember* member);
    static void EnterPartySideUnit(GridUnit* unit, bool atFront);
    pravix::Routine MakePartySideArrivalRoutine(GridUnit* unit, SpawnPoint* point,
                                                std::optional<TessalyEngine::Vector2> face, bool facingSign,
                                                bool entryFlag);
    static inline pravix::Ref<GameContentLists> instance;
};
} // namespace Game
