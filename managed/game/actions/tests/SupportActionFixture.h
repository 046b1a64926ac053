#pragma once

#include <initializer_list>
#include <string>

#include "managed/engine/Camera.h"
#include "managed/game/actions/tests/ActionBoardFixture.h"
#include "managed/game/actions/tests/NumberedFrames.h"
#include "managed/game/state/CameraController.h"

namespace Game
{
// The action board with twenty frames of every animation the heal, effect and relocation actions play, and a
// runner for an action's own script.
class SupportActions : public ActionBase
{
protected:
    SupportActions()
    {
        for (const char* animation :
             {"soothe",    "sparkle",      "renew",       "cast",          "spell",        "ready",         "finish",
              "glow",      "spread_mend",  "revive",      "cleanse",       "sacrifice",    "purge",         "blink_out",
              "blink_in",  "rally",        "afflict",     "linger",        "dispel",       "stance_cast",   "stance",
              "orb_cast",  "self_mend",    "focus",       "brief_afflict", "stance_enter", "stance_strike", "take_off",
              "dash_land", "dash",         "vanish",      "arrive",        "drag",         "land",          "gather",
              "walk",      "teleport_out", "teleport_in", "guard"})
            AddFrames(animation);
        // The power-ups wait for their 21st frame.
        AddFrames("power_up", 25);
        AddFrames("power_up_b", 25);
        auto* camera = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Camera"));
        camera->AddComponent<TessalyEngine::Camera>()->SetOrthographic(true);
        CameraController* controller = camera->AddComponent<CameraController>();
        controller->viewRoot = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("View Root"));
        world.Step();
    }

    void AddFrames(const char* animation, int32_t count = 20) { AddNumberedFrames(atlas, animation, count); }

    // The acting unit's action of the class aimed at (x, y).
    template <class Action> Action* UseOn(float x, float y)
    {
        Action* used = Use<Action>();
        used->targetCell = TessalyEngine::Vector2(x, y);
        return used;
    }

    // Runs the action's own script to its end; the frames it took. A wait on a view that plays nothing, or only
    // its idle, gives up after ten seconds.
    int32_t RunScript(ActionScriptBase* used, int32_t maxFrames = 2000)
    {
        ended = false;
        const int32_t start = world.FramesRun();
        used->StartCoroutine(Wait(used->MakeActionRoutine(used->CurrentStrike())).Get());
        EXPECT_TRUE(world.StepUntil([&] { return ended; }, maxFrames));
        return world.FramesRun() - start;
    }

    ActionResolver* Health(float x, float y, int32_t maximum, int32_t health)
    {
        ActionResolver* info = InfoAt(x, y);
        info->maxHealth = maximum;
        info->health = health;
        return info;
    }
};
} // namespace Game
