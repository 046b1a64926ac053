#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
class GameItem;
class GridUnit;

// The items the stage's opposing units can leave behind: drawn once per scene, lowest category first, and
// taken off one (or three) at a time as units of side 1 fall, within an allowance of attempts per wave.
class StageDropList : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StageDropList, TessalyEngine::PravixBehaviour)
public:
    StageDropList();

    static constexpr pravix::TextConstant<"StageDropList"> ObjectName{};
    // The atlas the shops, the workshop and the mail draw the items' icons from, which the battle registers.
    static constexpr pravix::TextConstant<"Item Icons"> ItemsAtlasName{};
    static constexpr pravix::TextConstant<"item_dropped"> DropTextKey{};
    static constexpr pravix::TextConstant<"General"> DropTextTable{};
    static constexpr pravix::TextConstant<" ["> NameOpening{};
    static constexpr pravix::TextConstant<"]"> NameClosing{};
    static constexpr pravix::TextConstant<"StageDropList: no item to draw for a slot"> NoCandidateText{};
    static constexpr pravix::TextConstant<"StageDropList: the items to draw from have no weight"> NoWeightText{};
    static constexpr pravix::TextConstant<"StageDropList: no base value for save slot "> SlotOutsideText{};
    static constexpr int32_t kSlotCount = 8;
    static constexpr int32_t kDriftCount = 3;
    static constexpr int32_t kDroppableKind = 3;
    static constexpr int32_t kThreeDropLevel = 10;
    static constexpr float kDropPause = 0.1f;
    static constexpr float kRiseSeconds = 0.7f;
    static constexpr float kFallSeconds = 0.9f;

    // The scene's list, made and prepared on first use.
    static StageDropList* Instance();
    static inline pravix::Ref<StageDropList> instance;

    // Resets the wave's attempts and the allowance, then draws the list.
    void Prepare();
    void BuildList();
    // The fallen unit's drops; started on the list, not waited for.
    pravix::Routine MakeDropRoutine(GridUnit* unit);
    // One dropped item's icon popping out of the unit and fading.
    pravix::Routine MakePopRoutine(TessalyEngine::Transform* parent, int32_t depth, GameItem* item, float x, float y,
                                   float z);

    PRAVIX_FIELD(capacity, pravix::kFieldPublic, int32_t) = 8;
    pravix::Ref<pravix::Array<int32_t>> baseValues;
    pravix::Ref<pravix::Array<float>> driftSpeeds;
    PRAVIX_FIELD(driftIndex, pravix::kFieldPublic, int32_t) = 0;
    pravix::Ref<pravix::List<pravix::Ref<GameItem>>> items;
    PRAVIX_FIELD(dropsMade, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(dropAllowance, pravix::kFieldPublic, int32_t) = 0;

protected:
    // The generator's rolls: an integer in [min, max) and a chance in [0, 1].
    virtual int32_t RollInteger(int32_t min, int32_t max);
    virtual float RollChance();

private:
    GameItem* Draw(int32_t slot);
};
} // namespace Game
