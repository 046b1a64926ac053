#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Object.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/tests/LoadedTextTables.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/effects/tests/SpeechWindowFixture.h"
#include "managed/game/services/EventReactionTable.h"
#include "managed/game/uitoolkit/fonts/KiteBitmapFont.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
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

class Reactions : public ::testing::Test
{
protected:
    Reactions()
    {
        LoadTextTables();
        EventReactionTable::EventIds()->Clear();
        EventReactionTable::Lines()->Clear();
    }
    ~Reactions() override
    {
        EventReactionTable::EventIds()->Clear();
        EventReactionTable::Lines()->Clear();
    }

    GameTestWorld world;
    LogCapture log;
};

// With no line to say, a fired event only answers its pause, so the rate is the table's chance.
TEST_F(Reactions, EventsFireByTheirChanceAndAnswerTheirPause)
{
    struct Case
    {
        int32_t id;
        float chance;
        float pause;
    };
    const Case cases[] = {{0, 0.2f, 0.8f},   {12, 0.22f, 0.3f}, {20, 0.6f, 1.5f}, {84, 1.0f, 0.8f},
                          {155, 1.0f, 0.3f}, {-1, 1.0f, 0.8f},  {156, 1.0f, 0.8f}};
    constexpr int kCalls = 200000;
    for (const Case& c : cases)
    {
        int fired = 0;
        for (int i = 0; i < kCalls; i++)
        {
            const float pause = EventReactionTable::Trigger(c.id, nullptr);
            if (pause != 0)
            {
                ASSERT_FLOAT_EQ(c.pause, pause) << c.id;
                fired++;
            }
        }
        EXPECT_NEAR(c.chance, static_cast<double>(fired) / kCalls, 0.004) << c.id;
        EXPECT_EQ(1, log.Count(("EventReactionTable: no line for event " + std::to_string(c.id)).c_str()));
    }
    for (const auto& [id, pause] : {std::pair{34, 1.8f}, std::pair{131, 1.4f}})
        EXPECT_FLOAT_EQ(pause, EventReactionTable::Trigger(id, nullptr)) << id;
}

TEST(ReactionDecision, ADrawUpToTheChanceFires)
{
    struct Case
    {
        float draw, chance;
        bool fires;
    };
    const Case cases[] = {{0.2f, 0.2f, true},  {std::nextafter(0.2f, 1.0f), 0.2f, false},
                          {0.0f, 0.1f, true},  {1.0f, 1.0f, true},
                          {1.0f, 1.25f, true}, {0.61f, 0.6f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.fires, EventReactionTable::Fires(c.draw, c.chance)) << c.draw << " against " << c.chance;
}

TEST_F(Reactions, NoDirectorIsMadeUntilAnEventFires)
{
    float pause = 0;
    for (int i = 0; i < 200 && pause == 0; i++)
    {
        EXPECT_EQ(nullptr, world.Find("ReactionDirector")) << "after " << i << " silent calls";
        pause = EventReactionTable::Trigger(1, nullptr);
    }
    ASSERT_FLOAT_EQ(0.8f, pause);
    EXPECT_NE(nullptr, world.Find("ReactionDirector"));
}

using speechwindowfixture::Child;

// The scene's speech window template with its parts, the anchor the windows move under, and a speaker.
class SpeechWindows : public Reactions
{
protected:
    SpeechWindows()
    {
        anchor = pravix::NewObject<GameObject>(Str("SpeechAnchor"));
        speechwindowfixture::MakeWindowTemplate();
        speaker = pravix::NewObject<GameObject>(Str("Speaker"))->GetTransform();
        speaker->SetPosition(Vector3(1, 2, 0));
        EventReactionTable::EventIds()->Add(155);
        EventReactionTable::Lines()->Add(Str("ab cd"));
        director = ReactionDirector::Instance();
        world.Step();
    }

    static bool Alive(TessalyEngine::Object* object) { return TessalyEngine::Object::IsAlive(object); }

    GameObject* anchor = nullptr;
    TessalyEngine::Transform* speaker = nullptr;
    ReactionDirector* director = nullptr;
};

TEST_F(SpeechWindows, ALineOpensAtTheSpeakerStaysAndGoesWithItsOwnWindow)
{
    ASSERT_NE(nullptr, director->windowTemplate.Get());
    EXPECT_FALSE(director->windowTemplate->GetActiveSelf()) << "the template is kept inactive";
    ASSERT_FLOAT_EQ(0.3f, EventReactionTable::Trigger(155, speaker));
    pravix::Ref<SpeechWindowView> view = director->windowView;
    ASSERT_NE(nullptr, view.Get());
    GameObject* window = view->GetGameObject();
    EXPECT_NE(window, director->windowTemplate.Get());
    EXPECT_EQ(anchor->GetTransform(), window->GetTransform()->GetParent());
    const Vector3 at = window->GetTransform()->GetPosition();
    EXPECT_NEAR(1.0f, at.x, 1e-5f);
    EXPECT_NEAR(2.11f, at.y, 1e-5f);
    EXPECT_TRUE(view->openingMarker->GetActiveSelf());
    EXPECT_EQ("OpenSpeech", view->openingMarker->GetComponent<KiteSpriteAnimation>()->GetNamePrefix()->ToUTF8());
    EXPECT_FALSE(view->label->GetGameObject()->GetActiveSelf());

    world.Step(12); // 0.24 s: the opening is over
    EXPECT_FALSE(view->openingMarker->GetActiveSelf());
    EXPECT_TRUE(view->panelDefault->GetActiveSelf());
    EXPECT_TRUE(view->panelDefaultExtra->GetActiveSelf());
    EXPECT_FALSE(view->panelWide->GetActiveSelf());
    EXPECT_EQ("ab cd", view->label->GetText()->ToUTF8());
    // The label draws the 8-unit font at its size 16: "ab cd" prints 40 x 16, so w = 50 and 16 / 6 = 2
    // lines: height 2 x 10, label at (5 - 25, 3).
    EXPECT_EQ(50, view->panelDefault->GetComponent<KiteWidget>()->GetWidth());
    EXPECT_EQ(20, view->panelDefault->GetComponent<KiteWidget>()->GetHeight());
    const Vector3 labelAt = view->label->GetTransform()->GetLocalPosition();
    EXPECT_FLOAT_EQ(-20.0f, labelAt.x);
    EXPECT_FLOAT_EQ(3.0f, labelAt.y);

    world.Step(75); // 1.74 s: still readable
    EXPECT_TRUE(Alive(window));
    EXPECT_TRUE(view->label->GetGameObject()->GetActiveSelf());
    world.Step(15); // 2.04 s: faded and gone, the template kept
    EXPECT_FALSE(Alive(window));
    EXPECT_TRUE(Alive(director->windowTemplate));
}

TEST_F(SpeechWindows, TwoLinesInOneFrameShowTwoWindowsAtOnce)
{
    EventReactionTable::Trigger(155, speaker);
    GameObject* first = director->windowView->GetGameObject();
    EventReactionTable::Trigger(155, speaker);
    GameObject* second = director->windowView->GetGameObject();
    EXPECT_NE(first, second) << "windowView names the newer";
    world.Step(50);
    EXPECT_TRUE(Alive(first));
    EXPECT_TRUE(Alive(second));
    world.Step(55);
    EXPECT_FALSE(Alive(first));
    EXPECT_FALSE(Alive(second));
}
// A label wide enough for one line, the blips counted by the sources they play, one typing step
// a frame (the delay is shorter than a frame).
class Typing : public SpeechWindows
{
protected:
    Typing()
    {
        label = Child(anchor, "Typed")->AddComponent<UILabel>();
        label->SetBitmapFont(LetterFont());
        label->SetWidth(1000);
        director->bubble = Child(anchor, "Bubble");
        arrow = Child(director->bubble, "Arrow")->AddComponent<NextArrow>();
        arrow->GetGameObject()->SetActive(false);
        line = pravix::NewObject<ScriptLine>();
    }

    void Type(const char* text)
    {
        label->SetText(pravix::String::Empty());
        director->StartCoroutine(director->TypeText(director, label, Str(text), line));
    }

    // The unit blips heard so far: each a source of its own that outlives the few frames a test types.
    int Blips()
    {
        auto* sources = TessalyEngine::Object::FindAllOfType<TessalyEngine::AudioSource>();
        for (int32_t i = 0; i < sources->Length(); i++)
        {
            TessalyEngine::AudioSource* source = (*sources)[i];
            if (source->GetClip() != nullptr && source->GetClip()->GetName()->Equals(ReactionDirector::UnitBlip()))
                blips.insert(source);
        }
        return static_cast<int>(blips.size());
    }

    UILabel* label = nullptr;
    NextArrow* arrow = nullptr;
    ScriptLine* line = nullptr;
    std::set<TessalyEngine::AudioSource*> blips;
};

TEST_F(Typing, AColourCodeTakesOneStepThenACharacterAFrameWithBlipsAtTheSeparatorAndTheEnd)
{
    Type("[ff0000]ab cd");
    const char* const steps[] = {"[ff0000]", "[ff0000]a", "[ff0000]ab", "[ff0000]ab ", "[ff0000]ab c", "[ff0000]ab cd"};
    const int blipsAfter[] = {0, 0, 0, 1, 1, 1};
    for (size_t i = 0; i < std::size(steps); i++)
    {
        world.Step();
        EXPECT_EQ(steps[i], label->GetText()->ToUTF8()) << "frame " << i + 1;
        EXPECT_EQ(blipsAfter[i], Blips()) << "frame " << i + 1;
    }
    EXPECT_FALSE(director->textComplete);
    EXPECT_FALSE(arrow->GetGameObject()->GetActiveSelf());
    world.Step();
    EXPECT_TRUE(director->textComplete);
    EXPECT_EQ(2, Blips());
    EXPECT_TRUE(arrow->GetGameObject()->GetActiveSelf());
}

TEST_F(Typing, ASkipShowsTheRestAtOnce)
{
    Type("abcdef");
    world.Step(2);
    EXPECT_EQ("ab", label->GetText()->ToUTF8());
    director->textComplete = true;
    world.Step();
    EXPECT_EQ("abcdef", label->GetText()->ToUTF8());
    EXPECT_TRUE(arrow->GetGameObject()->GetActiveSelf());
    world.Step(5);
    EXPECT_EQ("abcdef", label->GetText()->ToUTF8());
}
// The template's own view laid out, with a font whose glyphs are 4 wide and whose lines are 6 high.
class BubbleLayout : public SpeechWindows
{
protected:
    BubbleLayout()
    {
        FindTemplate();
        view = director->windowView;
        UIFont* font = LetterFont(6);
        view->label->SetBitmapFont(font);
        view->label->SetFontSize(6);
        director->bubble = view->panelDefault;
        arrow = Child(view->panelDefault, "Arrow")->AddComponent<NextArrow>();
    }

    void FindTemplate() { director->windowView = director->windowTemplate->GetComponent<SpeechWindowView>(); }

    void Lay(int32_t kind, const char* text)
    {
        for (TessalyEngine::Transform* t :
             {view->label->GetTransform(), view->panelDefault->GetTransform(), arrow->GetTransform()})
            t->SetLocalPosition(Vector3(100, 100, 3));
        director->speakerKind = kind;
        view->label->SetText(Str(text));
        director->LayoutBubble();
    }

    static Vector3 At(TessalyEngine::Component* part) { return part->GetTransform()->GetLocalPosition(); }

    SpeechWindowView* view = nullptr;
    NextArrow* arrow = nullptr;
};

TEST_F(BubbleLayout, TheSpeakerKindAndLineCountSizeAndPlaceTheBubble)
{
    struct Case
    {
        int32_t kind;
        const char* text;
        float width, height, labelX, labelY, bubbleY, arrowX, arrowY;
    };
    // "ab" prints 8 wide, "abcd" 16: w = 25 (the least) and 26.
    const Case cases[] = {
        {10, "ab\ncd", 140, 24, -59, -52, -65, 65, 2},
        {0, "ab\ncd\nef", 25, 24, 5 - 12.5f, 5, -8, 12.5f - 5, 2},
        {6, "ab\ncd\nef", 25, 24, 5 - 12.5f, 5, -8, 12.5f - 5, 2},
        {99, "abcd", 26, 15, 5 - 13, 0, -8, 13 - 5, 2},
        {11, "abcd", 38, 28, 9 - 13, 3, -8, 13 - 5, 3},
        {12, "ab\ncd\nef\ngh", 37, 32, 5 - 12.5f, 6, -8, 12.5f, 1},
    };
    for (const Case& c : cases)
    {
        Lay(c.kind, c.text);
        EXPECT_FLOAT_EQ(c.width, director->bubbleWidth) << c.kind << " " << c.text;
        EXPECT_FLOAT_EQ(c.height, director->bubbleHeight) << c.kind << " " << c.text;
        EXPECT_FLOAT_EQ(c.labelX, At(view->label).x) << c.kind << " " << c.text;
        EXPECT_FLOAT_EQ(c.labelY, At(view->label).y) << c.kind << " " << c.text;
        EXPECT_FLOAT_EQ(c.bubbleY, view->panelDefault->GetTransform()->GetLocalPosition().y) << c.kind;
        EXPECT_FLOAT_EQ(c.arrowX, At(arrow).x) << c.kind << " " << c.text;
        EXPECT_FLOAT_EQ(c.arrowY, At(arrow).y) << c.kind << " " << c.text;
        EXPECT_FLOAT_EQ(3, At(view->label).z) << "z is kept";
    }
}

TEST_F(BubbleLayout, StillKindsMoveNothingAndFiveLinesLeaveTheLabel)
{
    for (int32_t kind : {13, 14})
    {
        Lay(kind, "ab\ncd");
        EXPECT_FLOAT_EQ(2, director->bubbleHeight) << kind;
        EXPECT_FLOAT_EQ(100, At(view->label).x) << kind;
        EXPECT_FLOAT_EQ(100, view->panelDefault->GetTransform()->GetLocalPosition().x) << kind;
    }
    Lay(0, "a\nb\nc\nd\ne");
    EXPECT_FLOAT_EQ(5, director->bubbleHeight);
    EXPECT_FLOAT_EQ(100, At(view->label).x);
    EXPECT_FLOAT_EQ(0, view->panelDefault->GetTransform()->GetLocalPosition().x) << "the frame still moves";
}

TEST_F(BubbleLayout, JapaneseSizesByTheCharacterCount)
{
    TessalyEngine::PlayerPrefs::SetString(Str("language"), Str("ja"));
    Lay(0, "abcdefghijklmnopqrstuvwxyzabcd");
    EXPECT_FLOAT_EQ(95, director->bubbleWidth);
    EXPECT_FLOAT_EQ(24, director->bubbleHeight) << "3 lines";
}

TEST_F(BubbleLayout, AReactionLineOfOneToFourLinesShowsWholeInsideItsFrame)
{
    // The frame's edge is drawn over the bubble's outermost unit.
    constexpr float kFrameEdge = 1;
    for (const char* text : {"ab", "ab\ncd", "ab\ncd\nef", "ab\ncd\nef\ngh"})
    {
        (*EventReactionTable::Lines())[0] = Str(text);
        EventReactionTable::Trigger(155, speaker);
        pravix::Ref<SpeechWindowView> shown = director->windowView;
        world.Step(12);
        ASSERT_TRUE(shown->label->GetGameObject()->GetActiveSelf()) << text;
        const float printed = shown->label->GetPrintedSize().y;
        const float middle = At(shown->label).y;
        const float bottom = shown->panelDefault->GetTransform()->GetLocalPosition().y;
        const float top = bottom + static_cast<float>(shown->panelDefault->GetComponent<KiteWidget>()->GetHeight());
        EXPECT_LE(middle + printed / 2, top - kFrameEdge) << "the first line's top is cut off: " << text;
        EXPECT_GE(middle - printed / 2, bottom + kFrameEdge) << "the last line's foot is cut off: " << text;
        world.Step(100);
    }
}
} // namespace
} // namespace Game
