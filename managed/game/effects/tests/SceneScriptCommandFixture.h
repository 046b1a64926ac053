#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/game/actions/tests/LoadedTextTables.h"
#include "managed/game/battle/tests/HubCommandFixture.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/ScriptLine.h"

namespace Game
{
// The director's commands run one script line at a time over the hub's board, with the text tables loaded
// and the log captured.
class SceneScriptCommandFixture : public ::testing::Test, public HubCommandFixture
{
protected:
    SceneScriptCommandFixture()
    {
        LoadTextTables();
        director = ReactionDirector::Instance();
    }

    // Runs the line until it ends; the frames it took, -1 past the cap.
    int32_t PlayLine(ScriptLine* line, int32_t cap = 600)
    {
        running = director->StartCoroutine(director->RunScript(line, nullptr));
        const int32_t before = world.FramesRun();
        if (!world.StepUntil([&] { return !director->scriptRunning; }, cap))
            return -1;
        return world.FramesRun() - before;
    }

    LogCapture log;
    ReactionDirector* director = nullptr;
    pravix::Ref<pravix::Object> running;
};
} // namespace Game
