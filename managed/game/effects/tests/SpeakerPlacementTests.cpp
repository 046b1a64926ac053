#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Object.h"
#include "managed/engine/Transform.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/effects/tests/EffectBattle.h"
#include "managed/game/effects/tests/SpeechWindowFixture.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

using speechwindowfixture::Child;

// A board with units of two roster members, a listed unit of each of two content indices, one unit named
// after the second group's second name, one side-one unit, the board's two markers, and a window template
// of scale 2 beside the anchor.
class SpeakerPlacement : public EffectBattle
{
protected:
    SpeakerPlacement()
    {
        pravix::NewObject<GameObject>(Str("SpeechAnchor"));
        windowTemplate = speechwindowfixture::MakeWindowTemplate()->GetGameObject();

        Unit("Scout", 0, 5, 0)->memberId = 1;

        Unit("Vanguard", 0, 1, 1)->memberId = 0;
        Unit("Second Vanguard", 0, 2, 2)->memberId = 0;
        Unit("Raider", 1, 6, 6)->memberId = 15;
        GameContentLists* lists = GameContentLists::Instance();
        for (auto [index, x] : {std::pair{3, 7}, std::pair{4, 8}})
        {
            GridUnit* listed = Unit("Listed", 0, x, 0);
            listed->memberId = 15;
            listed->contentIndex = index;
            lists->markedUnits->Add(listed);
        }
        lists->secondNames->Clear();
        lists->secondNames->Add(Str("Ferryman"));
        lists->secondNames->Add(Str("Lamplighter"));
        Unit("Lamplighter", 0, 9, 3)->memberId = 15;
        board->firstMarker = pravix::NewObject<GameObject>(Str("Marker A"));
        board->firstMarker->GetTransform()->SetPosition(Vector3(10, 1, 0));
        board->secondMarker = pravix::NewObject<GameObject>(Str("Marker B"));
        board->secondMarker->GetTransform()->SetPosition(Vector3(11, 2, 0));
        director = ReactionDirector::Instance();
        world.Step();
    }

    static ScriptLine* Line(int32_t kind)
    {
        auto* line = pravix::NewObject<ScriptLine>();
        line->text = Str("ab cd");
        line->speakerKind = kind;
        return line;
    }
    // Where the line's window stands once it is set up, from a template at (-3, -4) of scale 2 (the
    // toolkit's first frame puts the template back at the origin, so it is placed here).
    Vector3 PlaceOf(ScriptLine* line, float scale = 2)
    {
        director->StopAllCoroutines();
        windowTemplate->GetTransform()->SetPosition(Vector3(-3, -4, 0));
        windowTemplate->GetTransform()->SetLocalScale(Vector3(scale, scale, scale));
        director->StartCoroutine(director->RunScript(line, nullptr));
        return director->windowView->GetTransform()->GetPosition();
    }

    pravix::Ref<GameObject> windowTemplate;
    ReactionDirector* director = nullptr;
};

struct PlaceCase
{
    const char* what;
    int32_t kind;
    int32_t contentValue;
    int32_t speakerIndex;
    Vector3 expected;
};

TEST_F(SpeakerPlacement, EachKindSpeaksFromItsSpeakerAtItsHeight)
{
    const PlaceCase cases[] = {
        {"a roster kind: its member's first unit, raised by 0.1 of the window's scale", 0, 0, 0, {1, 1.2f, 0}},
        {"another roster kind", 1, 0, 0, {5, 0.2f, 0}},
        {"the side-one unit", 8, 0, 0, {6, 6.1f, 0}},
        {"the last listed unit for value 0", 9, 0, 0, {8, 0.13f, 0}},
        {"the listed unit of the value", 9, 3, 0, {7, 0.13f, 0}},
        {"the narrator at a fixed place", 10, 0, 0, {0, 0.02f, 0}},
        {"the first marker", 11, 0, 0, {10, 1.08f, 0}},
        {"the second marker", 12, 0, 0, {11, 2.12f, 0}},
        {"an unplaced kind stays at the template", 13, 0, 0, {-3, -4, 0}},
        {"the other unplaced kind", 14, 0, 0, {-3, -4, 0}},
        {"the unit named by the second group's name at the index", 15, 0, 1, {9, 3.1f, 0}},
    };
    for (const PlaceCase& c : cases)
    {
        ScriptLine* line = Line(c.kind);
        line->contentValue = c.contentValue;
        line->speakerIndex = c.speakerIndex;
        const Vector3 at = PlaceOf(line);
        EXPECT_NEAR(c.expected.x, at.x, 1e-4f) << c.what;
        EXPECT_NEAR(c.expected.y, at.y, 1e-4f) << c.what;
        EXPECT_EQ(c.kind, director->speakerKind) << c.what;
        EXPECT_EQ(c.speakerIndex, director->speakerIndex) << c.what;
    }
}

TEST_F(SpeakerPlacement, ALineWhoseSpeakerIsMissingSaysSoAndKeepsItsCommands)
{
    ExpectLoggedLine("ReactionDirector: the scene has no speaker for a line of speaker kind 2");
    ExpectLoggedLine("ReactionDirector: the scene has no speaker for a line of speaker kind 5");
    ExpectLoggedLine("ReactionDirector: the scene has no speaker for a line of speaker kind 9");
    ExpectLoggedLine("ReactionDirector: the scene has no speaker for a line of speaker kind 11");
    ExpectLoggedLine("ReactionDirector: the scene has no speaker for a line of speaker kind 15");
    ExpectLoggedLine("ReactionDirector: the scene has no speaker for a line of speaker kind 99");
    struct MissingCase
    {
        const char* what;
        int32_t kind;
        int32_t contentValue;
        int32_t speakerIndex;
    };
    const MissingCase cases[] = {
        {"a roster kind no member is named after", 5, 0, 0},
        {"a roster kind without a unit on the board", 2, 0, 0},
        {"a content value no listed unit carries", 9, 6, 0},
        {"an index past the second group's names", 15, 0, 2},
        {"a name no unit has", 15, 0, 0},
        {"a given place whose cell is not on the board", 99, 0, 0},
    };
    for (const MissingCase& c : cases)
    {
        LogCapture log;
        ScriptLine* line = Line(c.kind);
        line->contentValue = c.contentValue;
        line->speakerIndex = c.speakerIndex;
        line->cellX = 40;
        line->setHubValue = true;
        line->hubValue = c.kind + 100;
        director->StartCoroutine(director->RunScript(line, nullptr));
        ASSERT_TRUE(world.StepUntil([this] { return !director->scriptRunning; }, 120)) << c.what;
        EXPECT_EQ(1, log.Count("the scene has no speaker for a line of speaker kind " + std::to_string(c.kind)))
            << c.what;
        EXPECT_EQ(c.kind + 100, hub->scriptValue) << c.what << ": the commands still run";
        EXPECT_FALSE(director->windowView->label->GetGameObject()->GetActiveSelf()) << c.what << ": nothing said";
    }

    board->firstMarker = nullptr;
    LogCapture log;
    director->StartCoroutine(director->RunScript(Line(11), nullptr));
    EXPECT_EQ(1, log.Count("speaker kind 11")) << "a board without its first marker";
    director->PlayLine(Line(99), nullptr, true);
    EXPECT_EQ(1, log.Count("speaker kind 99")) << "a reaction line without a speaker";
}

// With the scene's clearance a unit's window rises until its bubble, 8 window units below its origin, clears the
// unit's drawing; a marker's window keeps its height.
TEST_F(SpeakerPlacement, AUnitsWindowClearsTheSceneSpeakerClearance)
{
    windowTemplate->GetComponent<SpeechWindowView>()->speakerClearance = 0.5f;
    const PlaceCase cases[] = {
        {"a roster unit: 0.5 above it and 8 x 0.04 for the bubble", 0, 0, 0, {1, 1.82f, 0}},
        {"the side-one unit", 8, 0, 0, {6, 6.82f, 0}},
        {"the first marker keeps its height", 11, 0, 0, {10, 1.08f, 0}},
    };
    for (const PlaceCase& c : cases)
    {
        const Vector3 at = PlaceOf(Line(c.kind), 0.04f);
        EXPECT_NEAR(c.expected.x, at.x, 1e-4f) << c.what;
        EXPECT_NEAR(c.expected.y, at.y, 1e-4f) << c.what;
    }
}

TEST_F(SpeakerPlacement, AWindowUnderTheScaledParentRisesByItsReducedScale)
{
    GameObject* canvas = pravix::NewObject<GameObject>(ReactionDirector::ScaledParentName());
    windowTemplate->GetTransform()->SetParent(canvas->GetTransform());
    const Vector3 at = PlaceOf(Line(0), 9);
    EXPECT_NEAR(1.2f, at.y, 1e-4f) << "0.1 × 9 / 4.5 above the unit";
}
} // namespace
} // namespace Game
