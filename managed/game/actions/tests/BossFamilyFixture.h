#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "managed/game/actions/tests/NumberedFrames.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/GameContentLists.h"

namespace Game
{
// Frames (24 of 0.1 s each) for each of the poses.
inline void AddPoseFrames(KiteAtlas* atlas, std::initializer_list<const char*> poses)
{
    for (const char* pose : poses)
        AddNumberedFrames(atlas, pose, 24);
}

// Frames for the poses the computer side's actions play beside the shared ones.
inline void AddBossPoses(KiteAtlas* atlas)
{
    AddPoseFrames(atlas, {"skill",      "voiced",          "long_line",  "area_a",       "area_b",      "slam_strike",
                          "slam",       "charge_up",       "release",    "marked_sweep", "wind_up",     "cleave_swing",
                          "slam_hit",   "double_beat",     "engulf",     "mover_dash",   "mover_land",  "mover_pull",
                          "mover_rush", "mover_rush_land", "mover_jump", "blink",        "blink_arrive"});
}

// A board a boss summons on: the boss's poses and these, the summons standing under the unit holder, and every
// entry of the summon list the fixture's "Grunt".
inline void PrepareBossSummons(StrikeFamily& family, std::initializer_list<const char*> poses)
{
    AddBossPoses(family.atlas);
    AddPoseFrames(family.atlas, poses);
    family.hub->markerTransform = family.holder->GetTransform();
    GameContentLists* lists = GameContentLists::Instance();
    lists->unitNames = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    for (int32_t i = 0; i < 120; i++)
        lists->unitNames->Add(pravix::Str("Grunt"));
}

// Whether a line of the transcript holds the text.
inline bool Has(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// What every board of these families keeps: each occupied cell holds one listed, living unit standing on it,
// every listed unit stands on its own cell, and the hub's turn index stays inside its list.
inline void ExpectConsistentBoard(StrikeFamily& family)
{
    family.Settle(60);
    for (int32_t y = 0; y < 16; y++)
        for (int32_t x = 0; x < 16; x++)
        {
            pravix::Ref<GridCell> cell;
            if (!family.board->cells->TryGetValue(TessalyEngine::Vector2(static_cast<float>(x), static_cast<float>(y)),
                                                  cell) ||
                cell->kind != GridCell::kOccupied)
                continue;
            GridUnit* unit = cell->GetOccupantUnit();
            ASSERT_NE(nullptr, unit) << x << "," << y << " is held by no unit";
            EXPECT_TRUE(family.hub->units->Contains(unit)) << x << "," << y;
            EXPECT_EQ(static_cast<float>(x), unit->cellX) << x << "," << y;
            EXPECT_EQ(static_cast<float>(y), unit->cellY) << x << "," << y;
        }
    for (int32_t i = 0; i < family.hub->units->Count(); i++)
    {
        GridUnit* unit = (*family.hub->units)[i];
        ASSERT_TRUE(TessalyEngine::Object::IsAlive(unit)) << "a listed unit no longer exists";
        GridCell* cell = family.CellAt(unit->cellX, unit->cellY);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(unit, cell->GetOccupantUnit()) << unit->GetGameObject()->GetName()->ToUTF8();
    }
    EXPECT_GE(family.hub->activeIndex, 0);
    EXPECT_LE(family.hub->activeIndex, std::max(0, family.hub->units->Count() - 1));
}

// The whole use of the action through its perform routine on its target cell; false when it did not end.
inline bool PerformWhole(StrikeFamily& family, ActionScriptBase* action)
{
    bool used = false;
    auto perform = [](ActionScriptBase* a, bool* flag) -> pravix::Routine
    {
        co_yield a->StartCoroutine(a->MakePerformRoutine(pravix::NewObject<StrikeRecord>(a->targetCell)).Get());
        *flag = true;
    };
    action->StartCoroutine(perform(action, &used).Get());
    const bool done = family.world.StepUntil([&] { return used; }, 1500);
    family.Settle(60);
    return done;
}
} // namespace Game
