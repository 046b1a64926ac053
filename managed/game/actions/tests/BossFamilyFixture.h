#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "managed/game/actions/tests/StrikeFamilyFixture.h"

namespace Game
{
// Frames (24 of 0.1 s each) for the poses the computer side's actions play beside the shared ones.
inline void AddBossPoses(KiteAtlas* atlas)
{
    for (const char* animation :
         {"skill",      "voiced",          "long_line",  "area_a",       "area_b",      "slam_strike",
          "slam",       "charge_up",       "release",    "marked_sweep", "wind_up",     "cleave_swing",
          "slam_hit",   "double_beat",     "engulf",     "mover_dash",   "mover_land",  "mover_pull",
          "mover_rush", "mover_rush_land", "mover_jump", "blink",        "blink_arrive"})
        for (int32_t frame = 0; frame < 24; frame++)
        {
            auto* data = pravix::NewObject<KiteSpriteData>();
            data->name =
                pravix::Str((std::string(animation) + (frame < 10 ? "_0" : "_") + std::to_string(frame)).c_str());
            atlas->spriteList->Add(data);
        }
}

// Whether a line of the transcript holds the text.
inline bool Has(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// The whole use of the action through its perform routine on its target cell; false when it did not end.
inline bool PerformWhole(StrikeFamily& family, ActionScriptBase* action)
{
    bool used = false;
    auto perform = [](ActionScriptBase* a, bool* flag) -> pravix::Routine
    {
        co_yield a->StartCoroutine(a->MakePerformRoutine(a->targetCell.x, a->targetCell.y).Get());
        *flag = true;
    };
    action->StartCoroutine(perform(action, &used).Get());
    const bool done = family.world.StepUntil([&] { return used; }, 1500);
    family.Settle(60);
    return done;
}
} // namespace Game
