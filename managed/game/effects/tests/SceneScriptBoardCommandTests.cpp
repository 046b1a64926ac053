#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/actions/tests/LoadedTextTables.h"
#include "managed/game/battle/BoardSwitch.h"
#include "managed/game/battle/tests/HubCommandFixture.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/effects/tests/CellMarkers.h"
#include "managed/game/effects/tests/SceneScriptCommandFixture.h"
#include "managed/game/effects/tests/SpeechWindowFixture.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/HideOnStart.h"

namespace Game
{
// A scene object naming a grid point by its first two number fields, behind a text.
class FocusMark : public pravix::Object
{
    PRAVIX_OBJECT(FocusMark, pravix::Object)
public:
    FocusMark() = default;
    pravix::Ref<pravix::String> label;
    int32_t column = 0;
    float row = 0;
    float spare = 0;
};
} // namespace Game

GAME_CLASS(FocusMark, pravix::Object)
{
    c.Field("label", &Game::FocusMark::label);
    c.Field("column", &Game::FocusMark::column);
    c.Field("row", &Game::FocusMark::row);
    c.Field("spare", &Game::FocusMark::spare);
}

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// The director's board commands on a row of cells kSpacing apart, with the layout's board object "Gate"
// whose animated part plays six frames at 10 a second, and the camera controller.
class SceneScriptBoardCommands : public SceneScriptCommandFixture
{
protected:
    SceneScriptBoardCommands()
    {
        Build({"a....."});
        GiveCellsMarkers(board);
        GameObject* part = pravix::NewObject<GameObject>(Str("Wings"));
        part->AddComponent<KiteSprite>()->SetAtlas(atlas);
        gateAnimation = part->AddComponent<KiteSpriteAnimation>();
        gateAnimation->SetLoop(false);
        gateAnimation->SetFramesPerSecond(10);
        for (int32_t frame = 0; frame < 6; frame++)
        {
            auto* data = pravix::NewObject<KiteSpriteData>();
            data->name = Str(("gate_0" + std::to_string(frame)).c_str());
            atlas->spriteList->Add(data);
        }
        gateAnimation->SetNamePrefix(Str("gate_"));
        AddPoint("Gate", 5, 0)->animatedPart = part;
        camera = pravix::NewObject<GameObject>(Str("Battle Eye"))->AddComponent<CameraController>();
        camera->viewRoot = pravix::NewObject<GameObject>(Str("View Root"));
        world.Step(Frames(1));
        EXPECT_FALSE(gateAnimation->Running());
    }

    static ScriptLine* Line()
    {
        auto* line = pravix::NewObject<ScriptLine>();
        line->text = pravix::String::Empty();
        return line;
    }
    static OptionRecord* Sprite(const char* object, const char* prefix, float seconds)
    {
        auto* entry = pravix::NewObject<OptionRecord>();
        entry->name = Str(object);
        entry->spriteName = Str(prefix);
        entry->loop = true;
        entry->value = 6;
        entry->frameRate = seconds;
        return entry;
    }
    GameObject* Prop(const char* name)
    {
        auto* prop = pravix::NewObject<GameObject>(Str(name));
        prop->AddComponent<KiteSprite>();
        prop->AddComponent<KiteSpriteAnimation>();
        prop->SetActive(false);
        if (layout->propObjects == nullptr)
            layout->propObjects = pravix::NewObject<pravix::List<pravix::Ref<GameObject>>>();
        layout->propObjects->Add(prop);
        return prop;
    }

    pravix::Ref<KiteSpriteAnimation> gateAnimation;
    pravix::Ref<CameraController> camera;
};

// Each command through the routine it stands for, seen by what that routine leaves in the scene.
TEST_F(SceneScriptBoardCommands, EachBoardCommandLeavesWhatItsRoutineDoes)
{
    ExpectLoggedLine("GameStateHub: no listed unit name at 5");
    GameObject* door = Prop("Door");
    GameObject* lamp = Prop("Lamp");
    board->switchableObject = pravix::NewObject<GameObject>(Str("Bridge"));
    auto* mark = pravix::NewObject<FocusMark>();
    mark->label = Str("home");
    mark->column = 2;
    mark->row = 0;
    mark->spare = 9;
    board->focusPoint = mark;
    board->firstMarker = pravix::NewObject<GameObject>(Str("Beacon"));
    KiteSprite* beacon = board->firstMarker->AddComponent<KiteSprite>();
    struct Case
    {
        const char* command;
        std::function<void(ScriptLine*)> set;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"sprites",
         [](ScriptLine* l)
         {
             l->spriteSteps = true;
             l->spriteEntries->Add(Sprite("Door", "door_open", 0.2f));
             l->spriteEntries->Add(Sprite("Lamp", "lamp_lit", 0.2f));
         },
         [&]
         {
             return door->GetActiveSelf() && lamp->GetActiveSelf() &&
                    door->GetComponent<KiteSpriteAnimation>()->GetNamePrefix()->ToUTF8() == "door_open" &&
                    lamp->GetComponent<KiteSpriteAnimation>()->GetNamePrefix()->ToUTF8() == "lamp_lit";
         }},
        {"switch the object off", [](ScriptLine* l) { l->setBoardObject = true; },
         [&] { return !board->switchableObject->GetActiveSelf(); }},
        {"switch the object on",
         [](ScriptLine* l)
         {
             l->setBoardObject = true;
             l->boardObjectOn = true;
         },
         [&] { return board->switchableObject->GetActiveSelf(); }},
        {"camera to the focus point", [](ScriptLine* l) { l->resetCamera = true; },
         [&] { return std::abs(camera->viewRoot->GetTransform()->GetPosition().x + 2 * kSpacing) < 0.1f; }},
        {"named list",
         [](ScriptLine* l)
         {
             l->runListStep = true;
             l->listName = Str("Gate");
         },
         [&]
         { return gateAnimation->GetEnabled() && !gateAnimation->Running() && log.Contains("the named list Gate"); }},
        {"placements and a named focus, then the hub's value",
         [](ScriptLine* l)
         {
             l->spawnSteps = true;
             l->spawnEntries->Add(pravix::NewObject<SpecRecord>());
             l->spawnEntries->Add(pravix::NewObject<SpecRecord>());
             l->runNamed = true;
             l->targetName = Str("Wren");
             l->setHubValue = true;
             l->hubValue = 7;
         },
         [&] { return GameStateHub::Instance()->scriptValue == 7; }},
        {"an introduction without a listed name",
         [](ScriptLine* l)
         {
             l->showInfoPanel = true;
             l->unitValue = 5;
         },
         [&] { return log.Contains("no listed unit name at 5"); }},
    };
    for (const Case& c : cases)
    {
        ScriptLine* line = Line();
        c.set(line);
        EXPECT_GE(PlayLine(line), 0) << c.command;
        EXPECT_TRUE(c.done()) << c.command;
    }
    ScriptLine* line = Line();
    line->fadeBoardMarker = true;
    EXPECT_EQ(1, PlayLine(line)) << "the fade is not waited for, one frame is";
    world.Step(Frames(1) + 2);
    EXPECT_NEAR(0, beacon->GetAlpha(), 1e-5f);
    EXPECT_FALSE(log.Contains("skipped a command"));
}

// Step 39 turns the board's switch on or off; step 13 clears the first flag of the named object's first
// behaviour that has one. A part whose object is missing is logged and the rest of its step still runs.
TEST_F(SceneScriptBoardCommands, TheSwitchTurnsAndTheNamedFlagClearsEachApartFromTheRestOfItsStep)
{
    ExpectLoggedLine("ReactionDirector: skipped a command of part 0, line 0, step 39: no board switch on Bridge");
    ExpectLoggedLine("ReactionDirector: skipped a command of part 0, line 0, step 13: no object named Gone");
    ExpectLoggedLine(
        "ReactionDirector: skipped a command of part 0, line 0, step 13: no component with a flag on Post");
    GameObject* bridge = pravix::NewObject<GameObject>(Str("Bridge"));
    KiteSprite* sprite = bridge->AddComponent<KiteSprite>();
    BoardSwitch* boardSwitch = bridge->AddComponent<BoardSwitch>();
    boardSwitch->frames = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    boardSwitch->frames->Add(Str("bridge_0"));
    boardSwitch->frames->Add(Str("bridge_1"));
    board->switchableObject = bridge;
    GameObject* lever = pravix::NewObject<GameObject>(Str("Lever"));
    lever->AddComponent<KiteSprite>();
    HideOnStart* hint = lever->AddComponent<HideOnStart>();
    pravix::NewObject<GameObject>(Str("Post"))->AddComponent<KiteSprite>();
    world.Step();
    // Set once it has started, so the lever stays to be found.
    hint->hide = true;
    lists->markedUnits->Add(Unit(0));
    Unit(0)->GetInfo()->health = 0;
    auto switchLine = [](bool on)
    {
        ScriptLine* line = Line();
        line->switchBoardObject = true;
        line->boardObjectOn = on;
        line->storeSlotName = true;
        line->slotName = Str("Stonemere");
        return line;
    };
    auto flagLine = [](const char* object)
    {
        ScriptLine* line = Line();
        line->clearNamedFlag = true;
        line->objectName = Str(object);
        line->recoverUnit = true;
        line->unitValue = 0;
        return line;
    };

    EXPECT_GE(PlayLine(switchLine(true)), 0);
    world.Step(Frames(0.625f));
    EXPECT_EQ(1, boardSwitch->state) << "on: the switch steps";
    EXPECT_EQ("bridge_1", sprite->GetSpriteName()->ToUTF8());
    EXPECT_GE(PlayLine(switchLine(false)), 0);
    EXPECT_EQ(0, boardSwitch->state);
    EXPECT_TRUE(sprite->GetEnabled());
    world.Step(Frames(0.625f));
    EXPECT_EQ(0, boardSwitch->state) << "off: it stands still";

    EXPECT_GE(PlayLine(flagLine("Lever")), 0);
    EXPECT_FALSE(hint->hide) << "the sprite before it declares no flag";
    EXPECT_EQ(10, Unit(0)->GetInfo()->health);
    EXPECT_FALSE(log.Contains("skipped a command"));

    Unit(0)->GetInfo()->health = 0;
    EXPECT_GE(PlayLine(flagLine("Post")), 0);
    EXPECT_TRUE(log.Contains("step 13: no component with a flag on Post"));
    EXPECT_EQ(10, Unit(0)->GetInfo()->health) << "the revive still runs";
    EXPECT_GE(PlayLine(flagLine("Gone")), 0);
    EXPECT_TRUE(log.Contains("step 13: no object named Gone"));

    TessalyEngine::Object::DestroyImmediate(boardSwitch);
    StageProgress::SetName(Str("Brightwater"), StageProgress::GetCurrentIndex());
    EXPECT_GE(PlayLine(switchLine(true)), 0);
    EXPECT_TRUE(log.Contains("step 39: no board switch on Bridge"));
    EXPECT_EQ("Stonemere", StageProgress::GetName(StageProgress::GetCurrentIndex())->ToUTF8())
        << "the slot name is still stored";
}

// Each value plays the animation once, one after the other; the list step plays the line's unit name's.
TEST_F(SceneScriptBoardCommands, ListCommandsPlayTheNamedAnimationOncePerValueInTurn)
{
    ExpectLoggedLine("Well: no board object of that name");
    const float once = 0.6f;
    struct Case
    {
        const char* command;
        bool ScriptLine::*flag;
        int32_t values;
    };
    for (const Case c : {Case{"mode 0", &ScriptLine::listEachMode0, 2}, Case{"mode 2", &ScriptLine::listEachMode2, 2},
                         Case{"list step", &ScriptLine::runListStep, 0}})
    {
        ScriptLine* line = Line();
        line->*c.flag = true;
        line->targetName = Str("Gate");
        for (int32_t value : {3, 5})
            if (c.values > 0)
                line->valuesA->Add(value);
        const int32_t runs = c.values > 0 ? c.values : 1;
        const int32_t frames = PlayLine(line);
        EXPECT_GE(frames, Frames(once) * runs - 2) << c.command;
        EXPECT_LE(frames, Frames(once) * runs + 2 * runs + 2) << c.command;
    }
    ScriptLine* line = Line();
    line->listEachMode0 = true;
    line->targetName = Str("Well");
    line->valuesA->Add(1);
    EXPECT_GE(PlayLine(line), 0);
    EXPECT_TRUE(log.Contains("Well: no board object of that name"));
}

TEST_F(SceneScriptBoardCommands, SpritesShowTogetherAndOnlyTheLastIsWaitedFor)
{
    // Without the camera the props show at once, with no pan to them first.
    TessalyEngine::Object::DestroyImmediate(camera->GetGameObject());
    Prop("Door");
    Prop("Lamp");
    struct Case
    {
        float firstSeconds;
        float lastSeconds;
        bool two;
    };
    for (const Case c : {Case{1.0f, 0.2f, true}, Case{0.4f, 0, false}})
    {
        ScriptLine* line = Line();
        line->spriteSteps = true;
        line->spriteEntries->Add(Sprite("Door", "door_open", c.firstSeconds));
        if (c.two)
            line->spriteEntries->Add(Sprite("Lamp", "lamp_lit", c.lastSeconds));
        const float waited = c.two ? c.lastSeconds : c.firstSeconds;
        const int32_t frames = PlayLine(line);
        EXPECT_GE(frames, Frames(waited)) << c.two;
        EXPECT_LE(frames, Frames(waited) + 3) << c.two;
    }
}

TEST_F(SceneScriptBoardCommands, ACommandMissingItsBoardObjectIsLoggedAndTheLineGoesOn)
{
    ExpectLoggedLine("ReactionDirector: skipped a command of part 0, line 0, step 35: the board has no focus point "
                     "with a grid position");
    ExpectLoggedLine("ReactionDirector: skipped a command of part 0, line 0, step 40: no first board marker");
    ExpectLoggedLine("ReactionDirector: skipped a command of part 0, line 0, step 13: no switchable board object");
    lists->markedUnits->Add(Unit(0));
    Unit(0)->GetInfo()->health = 0;
    ScriptLine* line = Line();
    line->setBoardObject = true;
    line->recoverUnit = true;
    line->unitValue = 0;
    line->resetCamera = true;
    line->fadeBoardMarker = true;
    EXPECT_GE(PlayLine(line), 0);
    EXPECT_TRUE(log.Contains("step 13: no switchable board object"));
    EXPECT_EQ(10, Unit(0)->GetInfo()->health) << "the step's revive still runs";
    EXPECT_TRUE(log.Contains("step 35: the board has no focus point with a grid position"));
    EXPECT_TRUE(log.Contains("step 40: no first board marker"));
    board->focusPoint = pravix::NewObject<pravix::Object>();
    line = Line();
    line->resetCamera = true;
    EXPECT_GE(PlayLine(line), 0);
    EXPECT_EQ(2, log.Count("step 35: the board has no focus point")) << "a scene object without two numbers";
}

// A roster speaker talks as its line opens and stops as it closes, while the party's first unit shows its
// alternate look; the narrator has nobody to talk.
TEST_F(SceneScriptBoardCommands, TheRosterSpeakerTalksWhileItsLineShows)
{
    pravix::NewObject<GameObject>(Str("SpeechAnchor"));
    speechwindowfixture::MakeWindowTemplate();
    GridUnit* speaker = Unit(0);
    speaker->memberId = CameraController::MemberIdFromCharacter(0);
    // Frames under the bare names, which a unit of no member of its own falls back to.
    for (const char* name :
         {"talk_00", "talk_01", "talk_02", "talk_03", "talk_end_00", "talk_end_01", "talk_end_02", "talk_end_03"})
    {
        auto* frame = pravix::NewObject<KiteSpriteData>();
        frame->name = Str(name);
        atlas->spriteList->Add(frame);
    }
    world.Step();
    auto shown = [&]
    {
        return speaker->view->currentAnimation.Get() == nullptr ? std::string()
                                                                : speaker->view->currentAnimation->ToUTF8();
    };
    struct Case
    {
        int32_t kind;
        bool altLook;
        const char* opening;
        const char* closing;
    };
    for (const Case c : {Case{0, true, "talk", "talk_end"}, Case{0, false, "", ""}, Case{10, true, "", ""}})
    {
        SCOPED_TRACE(c.kind);
        speaker->view->currentAnimation = nullptr;
        speaker->view->altLook = c.altLook;
        ScriptLine* line = Line();
        line->text = Str("ab");
        line->speakerKind = c.kind;
        running = director->StartCoroutine(director->RunScript(line, nullptr));
        ASSERT_TRUE(world.StepUntil(
            [&] {
                return director->windowView != nullptr && director->windowView->label->GetGameObject()->GetActiveSelf();
            },
            Frames(2)));
        EXPECT_EQ(c.opening, shown());
        ASSERT_TRUE(world.StepUntil([&] { return !director->scriptRunning; }, Frames(3)));
        EXPECT_EQ(c.closing, shown());
        // The closing plays out, and its idle follows, before the next case.
        world.Step(Frames(1));
    }
    EXPECT_FALSE(log.Contains("no talk effect"));
}
// This fixture has no intro scene: the unit's introduction finds no player, so the HUD comes back and the
// line goes on rather than staying behind the black.
TEST_F(SceneScriptBoardCommands, AnIntroductionWhoseSceneHasNoPlayerBringsTheHudBackAndTheLineGoesOn)
{
    ExpectLoggedLine("Scene 'UnitIntro' couldn't be loaded because it has not been added to the build settings or the "
                     "AssetBundle has not been loaded.\nTo add a scene to the build settings use the menu File->Build "
                     "Settings...");
    ExpectLoggedLine("GameStateHub: the intro scene has no Intro Player");
    lists->unitNames->Add(Str("Wren"));
    GameStateHub* hub = GameStateHub::Instance();
    hub->sceneObjectA = pravix::NewObject<GameObject>(Str("Hud A"));
    hub->sceneObjectB = pravix::NewObject<GameObject>(Str("Hud B"));
    ScriptLine* line = Line();
    line->showInfoPanel = true;
    line->unitValue = 0;
    EXPECT_GE(PlayLine(line), 0);
    EXPECT_TRUE(log.Contains("the intro scene has no Intro Player"));
    EXPECT_TRUE(hub->sceneObjectA->GetActiveSelf());
    EXPECT_TRUE(hub->sceneObjectB->GetActiveSelf());
    EXPECT_FALSE(log.Contains("skipped a command"));
}
} // namespace
} // namespace Game
