#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/FinalStageSprite.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/ProfileChoiceHint.h"
#include "managed/game/filters/TvFilterCompressionFx.h"
#include "managed/game/services/FontSizeVariant.h"
#include "managed/game/services/FormClassSwitch.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LayoutVariant.h"
#include "managed/game/services/LeaderProfile.h"
#include "managed/game/services/LinkPanel.h"
#include "managed/game/services/NoOpMarker.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/services/SpriteNameToggle.h"
#include "managed/game/services/TypewriterLabel.h"
#include "managed/game/services/WidgetAlpha.h"
#include "managed/game/services/WidgetSize.h"
#include "managed/game/services/WidgetTint.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/state/CountdownMarker.h"
#include "managed/game/state/EmptyCounterSound.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

using SmallSceneBehaviours = ServicesTest;

// Widgets live in a panel, as in the scenes.
GameObject* InPanel(const char* name)
{
    static GameObject* panel = nullptr;
    if (!TessalyEngine::Object::IsAlive(panel))
    {
        panel = pravix::NewObject<GameObject>(Str("Panel"));
        panel->AddComponent<KitePanel>();
    }
    GameObject* object = pravix::NewObject<GameObject>(Str(name));
    object->GetTransform()->SetParent(panel->GetTransform(), false);
    return object;
}

void TapEscape(GameTestWorld& world)
{
    GameTestWorld::HoldKey(LinkPanel::kEscapeKey, true);
    world.Step();
    GameTestWorld::HoldKey(LinkPanel::kEscapeKey, false);
    world.Step();
}

TEST_F(SmallSceneBehaviours, TheTypewriterTicksOnceAfterTheSpaceItTypes)
{
    UILabel* label = InPanel("Line")->AddComponent<UILabel>();
    label->SetText(Str("a b"));
    TypewriterLabel* typewriter = label->GetGameObject()->AddComponent<TypewriterLabel>();
    typewriter->startDelay = 0.1f;
    const std::string tick = GameAudio::MissingClipText()->ToUTF8() + TypewriterLabel::TypingSound()->ToUTF8();
    ExpectLoggedLine(tick);

    world.Step();
    EXPECT_FALSE(label->GetEnabled());
    std::vector<std::string> typed;
    for (int32_t frame = 0; frame < 40; frame++)
    {
        const std::string text = label->GetText()->ToUTF8();
        if (typed.empty() || typed.back() != text)
            typed.push_back(text);
        const bool typing = typed.size() > 1;
        EXPECT_EQ(log.Count(tick), typing && text.size() >= 2 ? 1 : 0) << "with \"" << text << "\" shown";
        world.Step();
    }
    EXPECT_TRUE(label->GetEnabled());
    EXPECT_EQ(typed, (std::vector<std::string>{"a b", "", "a", "a ", "a b"}));
}

// The sound waits for the countdown beside it to run out and plays once, however long it stays out.
TEST_F(SmallSceneBehaviours, AnEmptyCounterSoundPlaysOnceWhenItsCountdownRunsOut)
{
    GameObject* crate = pravix::NewObject<GameObject>(Str("Crate"));
    CountdownMarker* marker = crate->AddComponent<CountdownMarker>();
    marker->SetTarget(2);
    crate->AddComponent<EmptyCounterSound>();
    const std::string sound = GameAudio::MissingClipText()->ToUTF8() + EmptyCounterSound::EmptySound()->ToUTF8();
    ExpectLoggedLine(sound);
    GameStateHub* hub = GameStateHub::Instance();
    for (auto [round, played] : {std::pair{1, 0}, {2, 1}, {3, 1}, {0, 1}})
    {
        hub->roundNumber = round;
        world.Step(3);
        EXPECT_EQ(log.Count(sound), played) << "in round " << round;
    }
    // Without a countdown beside it there is nothing to wait for.
    pravix::NewObject<GameObject>(Str("Bare"))->AddComponent<EmptyCounterSound>();
    world.Step(3);
    EXPECT_EQ(log.Count(sound), 1);
}

TEST_F(SmallSceneBehaviours, ALinkPanelClosesOnEscapeAndOneOpenedOverItTakesTheInput)
{
    GameObject* eye = pravix::NewObject<GameObject>(Str("Eye"));
    eye->AddComponent<TessalyEngine::Camera>();
    eye->SetTag(Str("MainCamera"));
    TvFilterCompressionFx* filter = eye->AddComponent<TvFilterCompressionFx>();

    GameObject* first = pravix::NewObject<GameObject>(Str("First"));
    LinkPanel* firstPanel = first->AddComponent<LinkPanel>();
    PointerPicker::FocusClaimed = false;
    world.Step(10);
    EXPECT_EQ(PointerPicker::GetFocus(), firstPanel);
    EXPECT_TRUE(PointerPicker::FocusClaimed);
    EXPECT_LT(filter->value, 1.0f) << "eases off while open";

    GameObject* second = pravix::NewObject<GameObject>(Str("Second"));
    second->AddComponent<LinkPanel>();
    world.Step();
    TapEscape(world);
    EXPECT_FALSE(second->GetActiveSelf());
    EXPECT_TRUE(first->GetActiveSelf());
    EXPECT_EQ(PointerPicker::GetFocus(), firstPanel);

    TapEscape(world);
    EXPECT_FALSE(first->GetActiveSelf());
    EXPECT_EQ(PointerPicker::GetFocus(), nullptr);
    EXPECT_FLOAT_EQ(filter->value, 1.0f);
}

TEST_F(SmallSceneBehaviours, ALayoutVariantAppliesItsFirstLayoutOnlyOnItsFormClassAndNotWhereMarked)
{
    const int32_t current = ScreenInfo::GetFormClass();
    struct Case
    {
        int32_t formClass;
        bool marked;
        bool applied;
    };
    for (Case c : {Case{current, false, true}, Case{current + 1, false, false}, Case{current, true, false}})
    {
        GameObject* marker = c.marked ? pravix::NewObject<GameObject>(Str("Marker")) : nullptr;
        if (marker != nullptr)
            marker->AddComponent<NoOpMarker>();
        GameObject* element = pravix::NewObject<GameObject>(Str("Element"));
        element->SetActive(false);
        LayoutVariant* variant = element->AddComponent<LayoutVariant>();
        variant->formClass = c.formClass;
        variant->skipWhenMarked = true;
        variant->positionA = Vector3(5, 6, 7);
        variant->scaleA = Vector3(2, 2, 2);
        element->SetActive(true);
        world.Step();
        const Vector3 at = element->GetTransform()->GetLocalPosition();
        EXPECT_EQ(at.x, c.applied ? 5 : 0) << c.formClass << " " << c.marked;
        EXPECT_EQ(element->GetTransform()->GetLocalScale().y, c.applied ? 2 : 1);
        EXPECT_EQ(variant->GetEnabled(), !c.marked);
        if (marker != nullptr)
        {
            // Asked again, it applies the layout whatever the scene holds.
            variant->Reapply();
            EXPECT_EQ(element->GetTransform()->GetLocalPosition().y, 6);
            TessalyEngine::Object::DestroyImmediate(marker);
        }
        TessalyEngine::Object::DestroyImmediate(element);
    }
}

TEST_F(SmallSceneBehaviours, AFontSizeVariantSetsItsLabelsFirstSizeWithinTheLabelsRange)
{
    for (int32_t size : {30, 300})
    {
        UILabel* label = InPanel("Caption")->AddComponent<UILabel>();
        label->SetFontSize(12);
        FontSizeVariant* variant = label->GetGameObject()->AddComponent<FontSizeVariant>();
        variant->formClass = ScreenInfo::GetFormClass();
        variant->fontSizeA = size;
        world.Step(2);
        EXPECT_EQ(label->GetFontSize(), size == 30 ? 30 : UILabel::kMaxFontSize);
        EXPECT_FALSE(variant->refreshPending);
    }
}

TEST_F(SmallSceneBehaviours, TheWidgetSwitchesSetAlphaColourAndWholePixelSizesAtStart)
{
    GameObject* faded = InPanel("Faded");
    KiteSprite* sprite = faded->AddComponent<KiteSprite>();
    KitePanel* panel = faded->AddComponent<KitePanel>();
    faded->AddComponent<WidgetAlpha>()->alpha = 0.25f;

    GameObject* tinted = InPanel("Tinted");
    KiteSprite* tintedSprite = tinted->AddComponent<KiteSprite>();
    tinted->AddComponent<WidgetTint>()->colour = TessalyEngine::Color(0.5f, 0.25f, 1, 0.75f);

    GameObject* sized = InPanel("Sized");
    KiteSprite* sizedSprite = sized->AddComponent<KiteSprite>();
    WidgetSize* size = sized->AddComponent<WidgetSize>();
    size->width = 40.6f;
    size->height = 1.0f;

    world.Step();
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(panel->GetAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(tintedSprite->GetColor().g, 0.25f);
    EXPECT_FLOAT_EQ(tintedSprite->GetColor().a, 0.75f);
    EXPECT_EQ(sizedSprite->GetWidth(), 41);
    EXPECT_EQ(sizedSprite->GetHeight(), KiteWidget::kMinimumSize) << "raised to the widget's minimum";
}

TEST_F(SmallSceneBehaviours, ASpriteNameToggleStartsOnTheSecondNameAndAlternates)
{
    GameObject* button = InPanel("Sound Button");
    KiteSprite* sprite = button->AddComponent<KiteSprite>();
    SpriteNameToggle* toggle = button->AddComponent<SpriteNameToggle>();
    toggle->spriteNameA = Str("sound_on");
    toggle->spriteNameB = Str("sound_off");
    std::vector<std::string> shown;
    for (int32_t i = 0; i < 3; i++)
    {
        toggle->Toggle();
        shown.push_back(sprite->GetSpriteName()->ToUTF8());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"sound_off", "sound_on", "sound_off"}));
}

TEST_F(SmallSceneBehaviours, TheFinalStageSpriteShowsOnlyOnceTheFinalStageWasPlayed)
{
    for (bool played : {false, true})
    {
        FlowController::FinalStageSwitch = played;
        KiteSprite* sprite = InPanel("Crown")->AddComponent<KiteSprite>();
        sprite->GetGameObject()->AddComponent<FinalStageSprite>();
        world.Step();
        EXPECT_EQ(sprite->GetEnabled(), played);
    }
    FlowController::FinalStageSwitch = false;
}

TEST_F(SmallSceneBehaviours, TheLeaderHintShowsWhileNoLeaderIsChosenAndHintsAreOn)
{
    GameObject* hint = pravix::NewObject<GameObject>(Str("Hint"));
    ProfileChoiceHint* watcher = pravix::NewObject<GameObject>(Str("Watcher"))->AddComponent<ProfileChoiceHint>();
    watcher->hint = hint;
    GameDataStore* store = GameDataStore::Instance();
    struct Case
    {
        bool chosen;
        bool hintsOn;
        bool shown;
    };
    LeaderProfile* leader = pravix::NewObject<GameObject>(Str("Leader"))->AddComponent<LeaderProfile>();
    for (Case c :
         {Case{false, true, true}, Case{false, false, false}, Case{true, true, false}, Case{false, true, true}})
    {
        PlayerProfile::Instance()->chosenPrefab = c.chosen ? leader : nullptr;
        store->SetBool(ProfileChoiceHint::HintsOnKey(), c.hintsOn);
        world.Step();
        EXPECT_EQ(hint->GetActiveSelf(), c.shown) << c.chosen << " " << c.hintsOn;
    }
}
} // namespace
} // namespace Game
