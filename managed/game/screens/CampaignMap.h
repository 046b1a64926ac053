#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
class ContentEntry;
class KiteSprite;

// The campaign's map between battles: a plate for each stage along one route, and the party's marker on the
// stage it has reached. Stages before the current one are cleared and can be played again, the current one is
// open and every later one is locked. Opening the map with every battle of the current stage won moves the
// campaign on to the next stage, which takes its name from the map, and the marker walks the route there.
// Main thread only.
class CampaignMap : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CampaignMap, TessalyEngine::PravixBehaviour)
public:
    CampaignMap();

    static pravix::String* LogPrefix() { return pravix::Literal<"CampaignMap: ">(); }
    static pravix::String* RefusedSound() { return pravix::Literal<"cell_refuse">(); }
    static pravix::String* BattleScene() { return pravix::Literal<"Battle">(); }

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // A stage plate's tap: the stage's battle starts unless the stage is locked.
    void OnStagePlate(float stage);
    void Back();

    // The stage whose plate is at each index: the name its entries are offered under.
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> stageNames;
    pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>> plates;
    // The route's points from the first stage to the last, and the point each stage stands on.
    pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::Transform>>> routePoints;
    pravix::Ref<pravix::List<int32_t>> stagePoints;
    pravix::Ref<TessalyEngine::Transform> marker;
    // Seconds the marker takes from one route point to the next.
    float stepSeconds = 0.4f;
    TessalyEngine::Color clearedColor = TessalyEngine::Color(0.3f, 0.55f, 0.35f, 1);
    TessalyEngine::Color openColor = TessalyEngine::Color(0.75f, 0.6f, 0.25f, 1);
    TessalyEngine::Color lockedColor = TessalyEngine::Color(0.25f, 0.27f, 0.32f, 1);

    // The point the marker walks from and the one it walks to; equal when it stands.
    int32_t walkFrom = 0;
    int32_t walkTo = 0;
    float walkTime = 0;

private:
    // Names the current stage as the map does and, when none of its battles is left to win and a stage
    // follows, moves on to that stage. True when it moved.
    bool MoveOnWhenCleared();
    void PlaceMarker(int32_t point);
    // The first battle of an earlier stage, from a copy of that stage's record kept until the next replay.
    ContentEntry* ClearedStageEntry(int32_t stage);
    void StartBattle(ContentEntry* entry);

    static inline pravix::Ref<TessalyEngine::GameObject> s_ReplayedStage;
};
} // namespace Game
