#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
// A battle HUD with its hub, feed and current entry, in English, where goals can be driven frame by
// frame: units made on the board by side and health, and marked as the listed spawns are.
class GoalTestWorld : public HudFixture
{
public:
    GoalTestWorld()
    {
        LoadEnglishTextTables();
        GameContentLists::Instance()->markedUnits->Clear();
    }

    // The current entry's goals: one list, empty, for its one stage, which the hub plays.
    pravix::List<pravix::Ref<ConditionRule>>* OneStageGoals()
    {
        using GoalList = pravix::List<pravix::Ref<ConditionRule>>;
        hub->stageIndex = 0;
        entry->goalLists = pravix::NewObject<pravix::List<pravix::Ref<GoalList>>>();
        auto* goals = pravix::NewObject<GoalList>();
        entry->goalLists->Add(goals);
        return goals;
    }

    // A party unit joins the party at the front of the hub's list.
    GridUnit* AddUnit(const char* name, int32_t group, int32_t health, int32_t maxHealth, int32_t memberId = 0)
    {
        TessalyEngine::GameObject* object = New(name);
        ActionResolver* info = object->AddComponent<ActionResolver>();
        info->group = group;
        info->health = health;
        info->maxHealth = maxHealth;
        GridUnit* unit = object->AddComponent<GridUnit>();
        unit->memberId = memberId;
        AttachTestView(unit);
        if (group == 0)
            hub->units->Insert(hub->partySize++, unit);
        else
            hub->units->Add(unit);
        return unit;
    }

    GridUnit* AddMarked(const char* name, int32_t health, int32_t maxHealth)
    {
        GridUnit* unit = AddUnit(name, 1, health, maxHealth);
        GameContentLists::Instance()->markedUnits->Add(unit);
        return unit;
    }

    // The plays of the clip heard so far. Each plays on an object of its own that lingers a few frames past
    // the clip's end, so a test that steps on over a play listens after each frame (StepListening).
    int32_t Heard(const char* clip)
    {
        auto* sources = TessalyEngine::Object::FindAllOfType<TessalyEngine::AudioSource>();
        for (int32_t i = 0; i < sources->Length(); i++)
        {
            TessalyEngine::AudioSource* source = (*sources)[i];
            if (source->GetClip() != nullptr && source->GetClip()->GetName()->ToUTF8() == clip)
                heard.insert({clip, source->GetInstanceID()});
        }
        int32_t count = 0;
        for (const auto& [name, id] : heard)
            count += name == clip ? 1 : 0;
        return count;
    }

    // Steps the frames, listening for the clip after each.
    void StepListening(int32_t frames, const char* clip)
    {
        for (int32_t i = 0; i < frames; i++)
        {
            world.Step();
            Heard(clip);
        }
    }

    LogCapture log;

private:
    std::set<std::pair<std::string, int32_t>> heard;
};
} // namespace Game
