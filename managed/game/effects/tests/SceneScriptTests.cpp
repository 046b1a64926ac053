#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Object.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/tests/LoadedTextTables.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ScriptLineKinds.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/DirectorSkipButton.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/effects/tests/SpeechWindowFixture.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/ItemKind.h"
#include "managed/game/services/LanguageId.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

using speechwindowfixture::Child;

// A scene with the speech window template, its anchor, the hub with the five roster members' units and a main camera
// with the interface root the choice popup opens under; the current entry's parts have the codes 8, 5 and 9.
class SceneScripts : public ::testing::Test
{
protected:
    SceneScripts()
    {
        LoadTextTables();
        ReactionDirector::ScriptQueue()->Clear();
        Child(pravix::NewObject<GameObject>(Str("Main Camera")), "Interface");
        GameObject* camera = world.Find("Main Camera");
        camera->AddComponent<TessalyEngine::Camera>();
        camera->SetTag(Str("MainCamera"));
        pravix::NewObject<GameObject>(Str("SpeechAnchor"));
        speechwindowfixture::MakeWindowTemplate();
        hub = GameStateHub::Instance();
        // The party: a speaker of each roster kind with its view, the first saying the lines of kind 0.
        for (UnitId member : {UnitId::Vanguard, UnitId::Scout, UnitId::Sage, UnitId::Warden, UnitId::Tinker})
        {
            auto* unit = pravix::NewObject<GameObject>(pravix::Enum::GetName(member))->AddComponent<GridUnit>();
            unit->memberId = static_cast<int32_t>(member);
            AttachTestView(unit);
            hub->units->Add(unit);
            hub->partySize += 1;
        }
        auto* entry = pravix::NewObject<ContentEntry>();
        entry->subEntryKinds = pravix::NewObject<pravix::List<int32_t>>();
        for (int32_t code : {8, 5, 9})
            entry->subEntryKinds->Add(code);
        ContentDatabase::currentEntry = entry;
        director = ReactionDirector::Instance();
        world.Step();
    }
    ~SceneScripts() override
    {
        ReactionDirector::ScriptQueue()->Clear();
        ContentDatabase::currentEntry = nullptr;
        ContentDatabase::currentPartCode = 0;
        ContentDatabase::currentSubEntryKind = 0;
    }

    static ScriptLine* Line(const char* text, int32_t part = 1)
    {
        auto* line = pravix::NewObject<ScriptLine>();
        line->text = Str(text);
        line->partNumber = part;
        return line;
    }
    // The question "Which way" with the answers East and West.
    static ScriptLine* ChoiceLine()
    {
        ScriptLine* line = Line("");
        line->askChoice = true;
        line->choiceTitle = Str("Which way");
        line->choiceText = Str("Pick a town");
        line->choiceAnswers = pravix::NewObject<ScriptLine::TextList>();
        line->choiceAnswers->Add(Str("East"));
        line->choiceAnswers->Add(Str("West"));
        return line;
    }
    static ScriptLine* ValueLine(int32_t value, int32_t part = 1)
    {
        ScriptLine* line = Line("", part);
        line->setHubValue = true;
        line->hubValue = value;
        return line;
    }
    static ReactionDirector::Script* Queue(std::initializer_list<ScriptLine*> lines)
    {
        auto* script = pravix::NewObject<ReactionDirector::Script>();
        for (ScriptLine* line : lines)
            script->Add(line);
        ReactionDirector::ScriptQueue()->Add(script);
        return script;
    }
    // Runs the line and steps until it ends; the frames it took, or -1 past the cap.
    int32_t Play(ScriptLine* line, int32_t cap = 400)
    {
        running = director->StartCoroutine(director->RunScript(line, nullptr));
        const int32_t before = world.FramesRun();
        if (!world.StepUntil([&] { return !director->scriptRunning; }, cap))
            return -1;
        return world.FramesRun() - before;
    }
    int32_t Windows() const
    {
        int32_t count = 0;
        pravix::Array<pravix::Ref<SpeechWindowView>>* views = TessalyEngine::Object::FindAllOfType<SpeechWindowView>();
        for (int32_t i = 0; i < views->Length(); i++)
            count += (*views)[i].Get() != director->windowTemplate->GetComponent<SpeechWindowView>();
        return count;
    }

    GameTestWorld world;
    LogCapture log;
    GameStateHub* hub = nullptr;
    ReactionDirector* director = nullptr;
    pravix::Ref<pravix::Object> running;
};

TEST_F(SceneScripts, AScriptPlaysItsLinesInOrderThenLeavesTheQueue)
{
    Queue({ValueLine(1), ValueLine(2), ValueLine(3)});
    director->StartCoroutine(director->RunQueue());
    std::vector<int32_t> seen;
    ASSERT_TRUE(world.StepUntil(
        [&]
        {
            if (seen.empty() || seen.back() != hub->scriptValue)
                seen.push_back(hub->scriptValue);
            EXPECT_EQ(8, ContentDatabase::currentPartCode);
            return !director->IsQueueBusy();
        },
        200));
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), seen);
    EXPECT_EQ(0, ReactionDirector::ScriptQueue()->Count());
    EXPECT_EQ(0, Windows()) << "lines without text show no window";
}

TEST_F(SceneScripts, TheNextScriptFollowsOnlyFromAPartOfCode8IntoOneNotOfCode9)
{
    struct Case
    {
        int32_t firstPart, nextPart;
        bool follows;
    };
    // Parts 1, 2, 3 have the codes 8, 5, 9.
    const Case cases[] = {{1, 2, true}, {1, 3, false}, {2, 1, false}, {2, 2, false}};
    for (const Case& c : cases)
    {
        ReactionDirector::ScriptQueue()->Clear();
        hub->scriptValue = 0;
        Queue({ValueLine(1, c.firstPart)});
        Queue({ValueLine(2, c.nextPart)});
        director->StartCoroutine(director->RunQueue());
        world.Step(60);
        EXPECT_FALSE(director->IsQueueBusy());
        EXPECT_EQ(c.follows ? 2 : 1, hub->scriptValue) << c.firstPart << " then " << c.nextPart;
        EXPECT_EQ(c.follows ? 0 : 1, ReactionDirector::ScriptQueue()->Count()) << c.firstPart << " then " << c.nextPart;
    }
}

TEST_F(SceneScripts, EachStageScriptGivesTheComingWaveItsKindAndNineOnceNoneFollows)
{
    auto* entry = pravix::NewObject<ContentEntry>();
    entry->subEntryKinds = pravix::NewObject<pravix::List<int32_t>>();
    for (int32_t kind : {5, 2, 4})
        entry->subEntryKinds->Add(kind);
    ContentDatabase::currentEntry = entry;
    ContentDatabase::currentSubEntryKind = 7;
    director->StartCoroutine(director->RunQueue());
    world.Step(5);
    EXPECT_EQ(7, ContentDatabase::currentSubEntryKind) << "before any script the entry keeps its kind";

    // The opening plays part 1, the first wave's end part 2; part 3 has no script.
    Queue({ValueLine(1, 1)});
    Queue({ValueLine(2, 2)});
    std::vector<int32_t> kinds;
    for (int32_t call = 0; call < 5; call++)
    {
        director->StartCoroutine(director->RunQueue());
        ASSERT_TRUE(world.StepUntil([&] { return !director->IsQueueBusy(); }, 100));
        world.Step();
        kinds.push_back(ContentDatabase::currentSubEntryKind);
    }
    EXPECT_EQ((std::vector<int32_t>{5, 2, 4, 9, 9}), kinds);
    EXPECT_EQ(2, hub->scriptValue);
}

TEST_F(SceneScripts, ACommandOnlyLineSetsTheValueAndTakesHalfASecond)
{
    ScriptLine* line = ValueLine(42);
    running = director->StartCoroutine(director->RunScript(line, nullptr));
    EXPECT_TRUE(director->scriptRunning);
    EXPECT_EQ(42, hub->scriptValue);
    world.Step(24);
    EXPECT_TRUE(director->scriptRunning) << "0.48 s";
    world.Step(2);
    EXPECT_FALSE(director->scriptRunning) << "0.52 s";
    EXPECT_EQ(0, Windows());
}

TEST_F(SceneScripts, UntypedTextShowsWholeForOneAndAHalfSecondsWithoutInput)
{
    hub->typedText = false;
    ScriptLine* line = Line("ab cd");
    running = director->StartCoroutine(director->RunScript(line, nullptr));
    pravix::Ref<SpeechWindowView> view = director->windowView;
    world.Step(17); // 0.34 s: opened (0.22 s) and faded in (0.1 s)
    EXPECT_EQ("ab cd", view->label->GetText()->ToUTF8());
    EXPECT_TRUE(view->panelDefault->GetActiveSelf());
    world.Step(70); // 1.74 s
    EXPECT_TRUE(director->scriptRunning);
    EXPECT_TRUE(world.StepUntil([&] { return !TessalyEngine::Object::IsAlive(view); }, 20));
    EXPECT_FALSE(director->scriptRunning);
}

TEST_F(SceneScripts, TypedTextWaitsForTheSkipThenTheAdvance)
{
    hub->typedText = true;
    GameObject* skip = pravix::NewObject<GameObject>(Str("Skip"));
    skip->AddComponent<TessalyEngine::BoxCollider>();
    skip->AddComponent<DirectorSkipButton>();
    ScriptLine* line = Line("ab cd");
    running = director->StartCoroutine(director->RunScript(line, nullptr));
    pravix::Ref<SpeechWindowView> view = director->windowView;
    world.Step(20);
    EXPECT_NE("ab cd", view->label->GetText()->ToUTF8()) << "still typing";
    director->RequestSkip();
    world.Step(100);
    EXPECT_EQ("ab cd", view->label->GetText()->ToUTF8());
    EXPECT_TRUE(director->scriptRunning) << "waits for the advance";
    director->RequestAdvance();
    EXPECT_TRUE(world.StepUntil([&] { return !director->scriptRunning; }, 20));
    EXPECT_FALSE(director->textComplete);
    EXPECT_FALSE(director->advanceRequested);
    EXPECT_FALSE(log.Contains("skip button"));
}

TEST_F(SceneScripts, ATypedLineInASceneWithoutSkipButtonWaitsAndSaysSoOnce)
{
    ExpectLoggedLine("ReactionDirector: a typed line waits for a skip button, and the scene has none");
    hub->typedText = true;
    Queue({Line("ab"), Line("cd")});
    director->StartCoroutine(director->RunQueue());
    world.Step(300);
    EXPECT_TRUE(director->scriptRunning);
    EXPECT_EQ(1, log.Count("a typed line waits for a skip button, and the scene has none"));
    director->RequestSkip();
    director->RequestAdvance();
    world.Step(60);
    EXPECT_EQ(1, ReactionDirector::ScriptQueue()->Count());
    EXPECT_EQ(1, log.Count("a typed line waits for a skip button, and the scene has none")) << "said once";
}

TEST_F(SceneScripts, ATypedLineNobodyAdvancesGoesOnAtItsBoundAndSaysSo)
{
    ExpectLoggedLine("ReactionDirector: gave up waiting for the player to read a typed line after frames: 1800");
    hub->typedText = true;
    GameObject* skip = pravix::NewObject<GameObject>(Str("Skip"));
    skip->AddComponent<TessalyEngine::BoxCollider>();
    skip->AddComponent<DirectorSkipButton>();
    running = director->StartCoroutine(director->RunScript(Line("ab"), nullptr));
    world.Step(ReactionDirector::kLineWaitFrames - 10);
    EXPECT_TRUE(director->scriptRunning) << "the typed line still waits";
    EXPECT_TRUE(world.StepUntil([&] { return !director->scriptRunning; }, 40));
    EXPECT_EQ(1, log.Count("gave up waiting for the player to read a typed line"));
}

TEST_F(SceneScripts, EachChoiceWaitsForItsAnswerAndStoresItsSlotName)
{
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 3);
    for (int32_t answer : {1, 0})
    {
        ScriptLine* line = ChoiceLine();
        running = director->StartCoroutine(director->RunScript(line, nullptr));
        world.Step(10);
        EXPECT_TRUE(director->scriptRunning) << "answer " << answer << " not given yet";
        auto* popup = TessalyEngine::Object::FindOneOfType<PopupDialog>();
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ("West", (*popup->optionLabels)[1]->GetText()->ToUTF8());
        popup->Choose(answer);
        EXPECT_TRUE(world.StepUntil([&] { return !director->scriptRunning; }, 5));
        const char* name = answer == 1 ? "Stonemere" : "Brightwater";
        EXPECT_EQ(name, StageProgress::GetName(4)->ToUTF8());
        EXPECT_EQ(name, StageProgress::GetName(3)->ToUTF8());
    }
}

TEST_F(SceneScripts, AChoiceWhosePopupClosesUnansweredEndsTheWaitStoringNothing)
{
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 3);
    StageProgress::SetName(Str("kept"), 3);
    ScriptLine* line = ChoiceLine();
    running = director->StartCoroutine(director->RunScript(line, nullptr));
    world.Step(3);
    TessalyEngine::Object::Destroy(TessalyEngine::Object::FindOneOfType<PopupDialog>()->GetGameObject());
    EXPECT_TRUE(world.StepUntil([&] { return !director->scriptRunning; }, 5));
    EXPECT_EQ("kept", StageProgress::GetName(3)->ToUTF8());
    EXPECT_TRUE(log.Contains("the choice popup closed without an answer"));
}

TEST_F(SceneScripts, AChoiceLeftUnansweredIsClosedAtItsBoundAndTheScriptGoesOn)
{
    ExpectLoggedLine("ReactionDirector: gave up waiting for the choice popup's answer after frames: 1800");
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 3);
    StageProgress::SetName(Str("kept"), 3);
    ScriptLine* line = ChoiceLine();
    running = director->StartCoroutine(director->RunScript(line, nullptr));
    world.Step(ReactionDirector::kChoiceWaitFrames - 10);
    EXPECT_TRUE(director->scriptRunning) << "the question still waits";
    EXPECT_NE(nullptr, TessalyEngine::Object::FindOneOfType<PopupDialog>());
    EXPECT_TRUE(world.StepUntil([&] { return !director->scriptRunning; }, 30));
    EXPECT_EQ(nullptr, TessalyEngine::Object::FindOneOfType<PopupDialog>());
    EXPECT_EQ("kept", StageProgress::GetName(3)->ToUTF8());
    EXPECT_EQ(1, log.Count("gave up waiting for the choice popup's answer after frames: 1800"));
}

// A command that cannot run (here: a fade without a message feed, a choice with one answer) is logged with
// its place and skipped; the line's later commands and the queue go on.
TEST_F(SceneScripts, AFailingCommandIsLoggedAndSkipped)
{
    ExpectLoggedLine("ReactionDirector: skipped a command of part 2, line 2, step 38: a choice needs two answers");
    ExpectLoggedLine("ReactionDirector: skipped a command of part 2, line 2, step 26: no message feed");
    ScriptLine* broken = ValueLine(7, 2);
    broken->fadeOutA = true;
    broken->askChoice = true;
    broken->choiceAnswers = pravix::NewObject<ScriptLine::TextList>();
    broken->storeSlotName = true;
    broken->slotName = Str("Fallback");
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 1);
    Queue({ValueLine(1, 2), broken, ValueLine(9, 2)});
    director->StartCoroutine(director->RunQueue());
    ASSERT_TRUE(world.StepUntil([&] { return ReactionDirector::ScriptQueue()->Count() == 0; }, 200));
    EXPECT_FALSE(director->IsQueueBusy());
    EXPECT_EQ(9, hub->scriptValue);
    EXPECT_TRUE(log.Contains("skipped a command of part 2, line 2, step 26: no message feed"));
    EXPECT_TRUE(log.Contains("skipped a command of part 2, line 2, step 38: a choice needs two answers"));
    EXPECT_EQ("Fallback", StageProgress::GetName(1)->ToUTF8());
    EXPECT_EQ("Fallback", StageProgress::GetName(2)->ToUTF8());
}

TEST_F(SceneScripts, TheHubSwitchIsSetAndClearedByItsCommands)
{
    ScriptLine* on = Line("");
    on->hubFlagOn = true;
    Play(on);
    EXPECT_TRUE(hub->scriptFlag);
    ScriptLine* off = Line("");
    off->hubFlagOff = true;
    off->hubFlagOn = true;
    Play(off);
    EXPECT_FALSE(hub->scriptFlag) << "off wins";
}

// A board of one cell at (4, 7), standing at (2, 3, 0).
class SceneScriptsOnABoard : public SceneScripts
{
protected:
    SceneScriptsOnABoard()
    {
        board = pravix::NewObject<GameObject>(Str("Board"))->AddComponent<GridBoard>();
        GridBoard::SetInstance(board);
        board->cells = pravix::NewObject<GridBoard::CellTable>();
        GameObject* cellObject = pravix::NewObject<GameObject>(Str("Cell"));
        cellObject->AddComponent<KiteSprite>();
        cell = cellObject->AddComponent<GridCell>();
        cell->GetTransform()->SetPosition(TessalyEngine::Vector3(2, 3, 0));
        board->cells->Add(TessalyEngine::Vector2(4, 7), cell);
        world.Step();
    }
    ~SceneScriptsOnABoard() override { GridBoard::SetInstance(nullptr); }

    GridBoard* board = nullptr;
    GridCell* cell = nullptr;
};

TEST_F(SceneScriptsOnABoard, AGivenPlaceWithoutSpeakerSpeaksAtTheLinesCell)
{
    ScriptLine* line = Line("ab");
    line->speakerKind = 99;
    line->cellX = 4;
    line->cellY = 7;
    running = director->StartCoroutine(director->RunScript(line, nullptr));
    const TessalyEngine::Vector3 at = director->windowView->GetTransform()->GetPosition();
    EXPECT_NEAR(2.0f, at.x, 1e-5f);
    EXPECT_NEAR(3.11f, at.y, 1e-5f);
    EXPECT_EQ(99, director->speakerKind);
}

TEST_F(SceneScripts, AnyRosterSpeakerBecomesOneOfTheFiveRosterKinds)
{
    for (int i = 0; i < 20; i++)
    {
        ScriptLine* line = Line("ab");
        line->speakerKind = 7;
        running = director->StartCoroutine(director->RunScript(line, nullptr));
        EXPECT_GE(director->speakerKind, 0);
        EXPECT_LT(director->speakerKind, 5);
        EXPECT_EQ(7, line->speakerKind) << "the record keeps its kind";
        director->StopAllCoroutines();
    }
}

TEST_F(SceneScriptsOnABoard, CellCommandsCloseAndOpenTheLinesCell)
{
    ScriptLine* line = Line("");
    line->blockCell = true;
    line->cellX = 4;
    line->cellY = 7;
    Play(line);
    EXPECT_EQ(GridCell::kBlocked, cell->kind);
    EXPECT_FALSE(cell->GetGameObject()->GetActiveSelf());
    line->blockCell = false;
    line->openCell = true;
    Play(line);
    EXPECT_EQ(GridCell::kFree, cell->kind);
    EXPECT_TRUE(cell->GetGameObject()->GetActiveSelf());
    line->cellX = 5;
    Play(line);
    EXPECT_FALSE(log.Contains("skipped a command")) << "no cell there: nothing to do";
}

TEST_F(SceneScripts, AFadeByNameTweensEveryWidgetUnderTheObjectAndAMissingObjectIsSkipped)
{
    ExpectLoggedLine("ReactionDirector: skipped a command of part 1, line 0, step 25: no object named Nowhere");
    GameObject* panel = pravix::NewObject<GameObject>(Str("Curtain"));
    GameObject* inner = Child(Child(panel, "Frame"), "Inner");
    inner->AddComponent<KiteSprite>();
    panel->AddComponent<KiteSprite>();
    ScriptLine* line = Line("");
    line->fadeInA = true;
    line->fadeByName = true;
    line->objectName = Str("Curtain");
    Play(line);
    for (GameObject* faded : {panel, inner})
    {
        auto* tween = faded->GetComponent<KiteTweenAlpha>();
        ASSERT_NE(nullptr, tween) << faded->GetName()->ToUTF8();
        EXPECT_FLOAT_EQ(0.0f, tween->to);
    }
    line->objectName = Str("Nowhere");
    EXPECT_GT(Play(line), 0);
    EXPECT_TRUE(log.Contains("step 25: no object named Nowhere"));
}

// Lines written by the loader's kinds play the command each kind pairs with; a kind no command pairs with
// runs nothing.
TEST_F(SceneScriptsOnABoard, LinesOfTheLoadersKindsPlayTheirCommands)
{
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 2);
    GameObject* gate = pravix::NewObject<GameObject>(Str("Gate"));
    gate->AddComponent<KiteSprite>();
    gate->AddComponent<KiteSpriteAnimation>();
    board->firstMarker = pravix::NewObject<GameObject>(Str("Beacon"));
    board->firstMarker->AddComponent<KiteSprite>();
    struct Case
    {
        const char* kind;
        const char* cell;
        std::function<bool()> played;
    };
    const Case cases[] = {
        {"HubValue", "5", [&] { return hub->scriptValue == 5; }},
        {"HubFlagOn", "", [&] { return hub->scriptFlag; }},
        {"SlotName", "Stonemere",
         [] {
             return StageProgress::GetName(2)->ToUTF8() == "Stonemere" &&
                    StageProgress::GetName(3)->ToUTF8() == "Stonemere";
         }},
        {"BlockCell", "4,7", [&] { return cell->kind == GridCell::kBlocked; }},
        {"AnimationOff", "Gate", [&] { return !gate->GetComponent<KiteSpriteAnimation>()->GetEnabled(); }},
        {"AnimationOn", "Gate", [&] { return gate->GetComponent<KiteSpriteAnimation>()->GetEnabled(); }},
        {"FadeInObject", "Gate",
         [&]
         {
             auto* tween = gate->GetComponent<KiteTweenAlpha>();
             return tween != nullptr && tween->to == 0.0f;
         }},
        {"BoardMarkerFade", "",
         [&]
         {
             auto* tween = board->firstMarker->GetComponent<KiteTweenAlpha>();
             return tween != nullptr && tween->to == 0.0f && tween->duration == 1.0f;
         }},
    };
    for (const Case& c : cases)
    {
        ScriptLine* line = Line("");
        ASSERT_TRUE(ScriptLineKinds::Apply(line, Str(c.kind), [&] { return Str(c.cell); })) << c.kind;
        EXPECT_GE(Play(line), 0) << c.kind;
        EXPECT_TRUE(c.played()) << c.kind;
    }
    ScriptLine* unpaired = Line("");
    ASSERT_TRUE(ScriptLineKinds::Apply(unpaired, Str("NamedFocus"), [] { return Str("Scout,True"); }));
    EXPECT_EQ(1, Play(unpaired)) << "nothing to wait for";
    EXPECT_FALSE(log.Contains("skipped a command"));
}

TEST_F(SceneScriptsOnABoard, ALinesCommandsRunInStepOrderEachWaitedFor)
{
    GameObject* gate = pravix::NewObject<GameObject>(Str("Gate"));
    gate->AddComponent<KiteSprite>();
    ScriptLine* line = ValueLine(4);
    line->blockCell = true;
    line->cellX = 4;
    line->cellY = 7;
    line->fadeOutA = true;
    line->fadeByName = true;
    line->objectName = Str("Gate");
    line->hubFlagOn = true;
    running = director->StartCoroutine(director->RunScript(line, nullptr));
    world.Step(10);
    EXPECT_EQ(4, hub->scriptValue);
    EXPECT_EQ(GridCell::kFree, cell->kind) << "the cell waits for the value's half second";
    EXPECT_EQ(nullptr, gate->GetComponent<KiteTweenAlpha>());
    EXPECT_FALSE(hub->scriptFlag);
    ASSERT_TRUE(world.StepUntil([&] { return !director->scriptRunning; }, 30));
    EXPECT_EQ(GridCell::kBlocked, cell->kind);
    EXPECT_NE(nullptr, gate->GetComponent<KiteTweenAlpha>());
    EXPECT_TRUE(hub->scriptFlag);
}

TEST_F(SceneScripts, APlayedLineIsAReactionOrAScriptLineAtTheGivenSpeaker)
{
    TessalyEngine::Transform* speaker = pravix::NewObject<GameObject>(Str("Speaker"))->GetTransform();
    speaker->SetPosition(TessalyEngine::Vector3(1, 2, 0));
    for (bool asReaction : {true, false})
    {
        director->PlayLine(Line("ab"), speaker, asReaction);
        EXPECT_EQ(!asReaction, director->scriptRunning) << asReaction;
        EXPECT_NEAR(2.11f, director->windowView->GetTransform()->GetPosition().y, 1e-5f) << asReaction;
        world.Step(120);
        EXPECT_FALSE(director->scriptRunning);
        EXPECT_EQ(0, Windows()) << asReaction;
    }
}

TEST_F(SceneScripts, WithoutTheWindowTemplateALineSaysSoAndStillRunsItsCommands)
{
    ExpectLoggedLine("ReactionDirector: no speech window template in the scene; a line's text is not shown");
    TessalyEngine::Object::DestroyImmediate(director->windowTemplate.Get());
    ScriptLine* line = ValueLine(6);
    line->text = Str("ab");
    EXPECT_GT(Play(line), 0);
    EXPECT_EQ(6, hub->scriptValue);
    director->PlayLine(Line("cd"), nullptr, true);
    world.Step();
    EXPECT_EQ(2, log.Count("no speech window template in the scene")) << "a reaction line too";
}
// The tables' plain quote and ellipsis marks become each language's own; other languages keep them.
TEST(SceneScriptQuotes, EachLanguageGetsItsOwnQuoteMarks)
{
    struct Case
    {
        LanguageId language;
        const char16_t* shown;
    };
    const Case cases[] = {
        {LanguageId::Portuguese, u"\u00abOl\u00e1...\u00bb"},
        {LanguageId::BrazilianPortuguese, u"\u00abOl\u00e1...\u00bb"},
        {LanguageId::Spanish, u"\u00abOl\u00e1...\u00bb"},
        {LanguageId::French, u"\u00ab\u00a0Ol\u00e1...\u00a0\u00bb"},
        {LanguageId::German, u"\u201eOl\u00e1\u2026\u201c"},
        {LanguageId::English, u"\u201cOl\u00e1\u2026\u201d"},
        {LanguageId::Italian, u"<<Ol\u00e1...>>"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(ReactionDirector::SetQuoteMarks(pravix::String::FromUTF16(u"<<Ol\u00e1...>>"),
                                                    static_cast<int32_t>(c.language))
                        ->Equals(pravix::String::FromUTF16(c.shown)))
            << static_cast<int32_t>(c.language);
}
} // namespace
} // namespace Game
