#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/ui/tests/ControlTestSupport.h"

namespace TessalyEngine::UI::testing
{
namespace
{
constexpr Color kPressed(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f);
constexpr Color kHighlighted(245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f);
constexpr Color kDisabled(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f);

using UiSelectableTest = UiControlTest;

TEST_F(UiSelectableTest, ANonInteractableControlShowsTheDisabledLookAtOnceAndTheComputedStateWhenMadeInteractable)
{
    auto* control = Control<Selectable>("control");
    control->SetEnabled(false);
    control->SetInteractable(false);
    SelectableColors slow = control->GetColors();
    slow.SetFadeDuration(10.0f);
    control->SetColors(slow);
    control->SetEnabled(true);
    ExpectColor(Shown(control), kDisabled);

    SelectableColors instant = control->GetColors();
    instant.SetFadeDuration(0.0f);
    control->SetColors(instant);
    control->SetInteractable(true);
    ExpectColor(Shown(control), Color::White());
    control->HandlePointerEnter(Pointer());
    ExpectColor(Shown(control), kHighlighted);
}

TEST_F(UiSelectableTest, LosingInteractableWhileSelectedClearsTheSelection)
{
    auto* control = Control<Selectable>("control");
    system->SetSelected(control->GetGameObject());
    ASSERT_TRUE(control->GetHasSelection());
    control->SetInteractable(false);
    EXPECT_EQ(system->GetCurrentSelected(), nullptr);
    EXPECT_FALSE(control->GetHasSelection());
}

TEST_F(UiSelectableTest, ANonInteractableGroupAboveDisablesUnlessAGroupBetweenIgnoresItsParents)
{
    GameObject* outer = Make("outer", canvas);
    outer->AddComponent<RectTransform>();
    GameObject* middle = Make("middle", outer);
    middle->AddComponent<RectTransform>();
    auto* control = Control<Selectable>("control", 0.0f, 0.0f, Vector2(10.0f, 10.0f), middle);
    SetGroupInteractable(Group(outer), false);
    control->OnCanvasGroupChanged();
    EXPECT_FALSE(control->IsInteractable());
    ExpectColor(Shown(control), kDisabled);

    SetGroupIgnoresParents(Group(middle), true);
    control->OnCanvasGroupChanged();
    EXPECT_TRUE(control->IsInteractable());
    ExpectColor(Shown(control), Color::White());
}

TEST_F(UiSelectableTest, APressDraggedOffStaysHighlightedAndAReleaseOutsideIsNormalUnlessSelected)
{
    struct Case
    {
        NavigationMode mode;
        SelectableState afterRelease;
    };
    for (const Case& c : {Case{NavigationMode::None, SelectableState::Normal},
                          Case{NavigationMode::Automatic, SelectableState::Highlighted}})
    {
        auto* control = Control<Selectable>("control");
        Navigation navigation;
        navigation.SetMode(c.mode);
        control->SetNavigation(navigation);
        PointerEventRecord* record = Pointer();
        record->SetPressTarget(control->GetGameObject());
        control->HandlePointerEnter(record);
        control->HandlePointerDown(record);
        EXPECT_EQ(control->GetCurrentState(), SelectableState::Pressed);
        ExpectColor(Shown(control), kPressed);
        control->HandlePointerExit(record);
        EXPECT_EQ(control->GetCurrentState(), SelectableState::Highlighted);
        control->HandlePointerUp(record);
        EXPECT_EQ(control->GetCurrentState(), c.afterRelease) << "mode " << static_cast<int>(c.mode);
        control->GetGameObject()->SetActive(false);
        system->SetSelected(nullptr);
    }
}

TEST_F(UiSelectableTest, OnlyTheLeftButtonPresses)
{
    auto* control = Control<Selectable>("control");
    PointerEventRecord* record = Pointer(PointerButton::Right);
    control->HandlePointerEnter(record);
    control->HandlePointerDown(record);
    EXPECT_FALSE(control->GetIsPointerDown());
    EXPECT_EQ(system->GetCurrentSelected(), nullptr);
}

TEST_F(UiSelectableTest, AStateOutsideTheFourTintsBlackAndTheMultiplierScalesEveryChannel)
{
    auto* control = Control<Selectable>("control");
    control->ApplyStateVisuals(static_cast<SelectableState>(4), true);
    ExpectColor(Shown(control), Color::Black());

    SelectableColors colors = control->GetColors();
    colors.SetColorMultiplier(2.0f);
    control->SetColors(colors);
    control->ApplyStateVisuals(SelectableState::Pressed, true);
    ExpectColor(Shown(control), Color(1.5686275f, 1.5686275f, 1.5686275f, 2.0f));
}

TEST_F(UiSelectableTest, SpriteSwapShowsTheStatesSpriteAndNormalShowsTheImagesOwn)
{
    GameObject* object = Make("control", canvas);
    object->AddComponent<RectTransform>();
    object->AddComponent<CanvasRenderer>();
    auto* image = object->AddComponent<Image>();
    auto* control = object->AddComponent<Selectable>();
    ASSERT_EQ(control->GetImage(), image) << "the first graphic of the object is the target";
    Texture2D* texture = MakeTexture(4, 4);
    Sprite* own = MakeSprite(texture, Rect(0.0f, 0.0f, 4.0f, 4.0f));
    Sprite* pressed = MakeSprite(texture, Rect(0.0f, 0.0f, 2.0f, 2.0f));
    image->SetSprite(own);
    SpriteState sprites;
    sprites.SetPressedSprite(pressed);
    control->SetSpriteState(sprites);
    control->SetTransition(SelectableTransition::SpriteSwap);
    control->ApplyStateVisuals(SelectableState::Pressed, true);
    EXPECT_EQ(image->GetOverrideSprite(), pressed);
    control->ApplyStateVisuals(SelectableState::Normal, true);
    EXPECT_EQ(image->GetOverrideSprite(), own);
}

TEST_F(UiSelectableTest, TheColourTintFadesOverTheFadeDurationOfUnscaledTime)
{
    auto* control = Control<Selectable>("control");
    SelectableColors colors = control->GetColors();
    colors.SetFadeDuration(0.1f);
    control->SetColors(colors);
    control->ApplyStateVisuals(SelectableState::Pressed, false);
    ExpectColor(Shown(control), Color::White());
    NextFrame(0.05);
    EXPECT_NEAR(Shown(control).r, (1.0f + kPressed.r) / 2.0f, 1e-3f);
    NextFrame(0.05);
    NextFrame(0.05);
    ExpectColor(Shown(control), kPressed);
}

// Controls 10 x 10 at hand-placed centres; the search to the right starts at the edge point (5, 0).
TEST_F(UiSelectableTest, TheSearchPrefersCloseAndAlignedCandidates)
{
    struct Case
    {
        const char* what;
        std::vector<Vector2> candidates;
        int expected;
    };
    const std::vector<Case> cases = {
        // (20, 0): 15 / 15² = 0.067 beats (20, 10): 15 / 325 = 0.046.
        {"aligned beats offset", {Vector2(20.0f, 10.0f), Vector2(20.0f, 0.0f)}, 1},
        // (20, 10): 0.046 beats (50, 0): 45 / 45² = 0.022.
        {"close beats far", {Vector2(50.0f, 0.0f), Vector2(20.0f, 10.0f)}, 1},
        {"equal scores: the earlier enabled", {Vector2(20.0f, 10.0f), Vector2(20.0f, -10.0f)}, 0},
        {"a dot product of 0 is never chosen", {Vector2(5.0f, 20.0f)}, -1},
        {"behind is never chosen", {Vector2(-20.0f, 0.0f)}, -1},
    };
    for (const Case& c : cases)
    {
        auto* from = Control<Selectable>("from");
        std::vector<Selectable*> made;
        for (Vector2 at : c.candidates)
            made.push_back(Control<Selectable>("to", at.x, at.y));
        Selectable* found = from->NeighbourOnRight();
        EXPECT_EQ(found, c.expected < 0 ? nullptr : made[c.expected]) << c.what;
        from->GetGameObject()->SetActive(false);
        for (Selectable* s : made)
            s->GetGameObject()->SetActive(false);
    }
}

TEST_F(UiSelectableTest, TheSearchSkipsDisabledNonInteractableUnnavigableControlsAndItself)
{
    auto* from = Control<Selectable>("from");
    auto* disabled = Control<Selectable>("disabled", 10.0f, 0.0f);
    disabled->SetEnabled(false);
    auto* idle = Control<Selectable>("idle", 12.0f, 0.0f);
    idle->SetInteractable(false);
    auto* unnavigable = Control<Selectable>("unnavigable", 14.0f, 0.0f);
    Navigation none;
    none.SetMode(NavigationMode::None);
    unnavigable->SetNavigation(none);
    auto* far = Control<Selectable>("far", 60.0f, 0.0f);
    EXPECT_EQ(from->NeighbourOnRight(), far);
    EXPECT_EQ(from->NeighbourOnUp(), nullptr);

    Navigation horizontal;
    horizontal.SetMode(NavigationMode::Horizontal);
    from->SetNavigation(horizontal);
    Control<Selectable>("above", 0.0f, 30.0f);
    EXPECT_EQ(from->NeighbourOnUp(), nullptr) << "the horizontal mode does not search up";
    EXPECT_EQ(from->NeighbourOnLeft(), nullptr);
}

TEST_F(UiSelectableTest, ExplicitNavigationReturnsAnInactiveNeighbourThatNavigateToIgnores)
{
    auto* from = Control<Selectable>("from");
    auto* hidden = Control<Selectable>("hidden", 40.0f, 0.0f);
    auto* shown = Control<Selectable>("shown", 0.0f, 40.0f);
    hidden->GetGameObject()->SetActive(false);
    Navigation navigation;
    navigation.SetMode(NavigationMode::Explicit);
    navigation.SetSelectOnRight(hidden);
    navigation.SetSelectOnUp(shown);
    from->SetNavigation(navigation);
    system->SetSelected(from->GetGameObject());

    auto* move = pravix::NewObject<MoveEventRecord>(system);
    move->SetMoveDirection(MoveDirection::Right);
    EXPECT_EQ(from->NeighbourOnRight(), hidden);
    from->HandleMove(move);
    EXPECT_EQ(system->GetCurrentSelected(), from->GetGameObject());
    move->SetMoveDirection(MoveDirection::Up);
    from->HandleMove(move);
    EXPECT_EQ(system->GetCurrentSelected(), shown->GetGameObject());
}

TEST_F(UiSelectableTest, DisablingClearsTheFlagsAndLeavesTheListOfEnabledControls)
{
    auto* control = Control<Selectable>("control");
    const int32_t before = Selectable::GetAllSelectables()->Count();
    control->HandlePointerEnter(Pointer());
    control->SetEnabled(false);
    EXPECT_EQ(Selectable::GetAllSelectables()->Count(), before - 1);
    EXPECT_FALSE(control->GetIsPointerInside());
    ExpectColor(Shown(control), Color::White());
}
} // namespace
} // namespace TessalyEngine::UI::testing
