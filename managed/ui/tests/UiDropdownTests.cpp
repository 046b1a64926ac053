#include <gtest/gtest.h>

#include <vector>

#include "managed/ui/controls/Button.h"
#include "managed/ui/controls/Dropdown.h"
#include "managed/ui/tests/ControlTestSupport.h"

namespace TessalyEngine::UI::testing
{
namespace
{
// A drop-down 160 x 30 whose template opens below it: a list 150 high holding a content strip with one
// 20-high toggle item and its label.
class UiDropdownTest : public UiControlTest
{
protected:
    UiDropdownTest()
    {
        canvas->GetComponent<RectTransform>()->SetSizeDelta(Vector2(800.0f, 600.0f));
        world.SetRealTime(10.0);
    }
    Dropdown* Make(float x, float y)
    {
        auto* dropdown = Control<Dropdown>("dropdown", x, y, Vector2(160.0f, 30.0f));
        GameObject* captionObject = UiTest::Make("caption", dropdown->GetGameObject());
        captionObject->AddComponent<RectTransform>();
        captionObject->AddComponent<CanvasRenderer>();
        caption = captionObject->AddComponent<Text>();
        dropdown->SetCaptionText(caption);

        GameObject* templateObject = UiTest::Make("template", dropdown->GetGameObject());
        auto* templateRect = templateObject->AddComponent<RectTransform>();
        templateRect->SetAnchorMin(Vector2(0.0f, 0.0f));
        templateRect->SetAnchorMax(Vector2(1.0f, 0.0f));
        templateRect->SetPivot(Vector2(0.5f, 1.0f));
        templateRect->SetSizeDelta(Vector2(0.0f, 150.0f));
        templateRect->SetAnchoredPosition(Vector2(10.0f, 0.0f));
        GameObject* contentObject = UiTest::Make("content", templateObject);
        auto* contentRect = contentObject->AddComponent<RectTransform>();
        contentRect->SetAnchorMin(Vector2(0.0f, 1.0f));
        contentRect->SetAnchorMax(Vector2(1.0f, 1.0f));
        contentRect->SetPivot(Vector2(0.5f, 1.0f));
        contentRect->SetSizeDelta(Vector2(0.0f, 28.0f));
        contentRect->SetAnchoredPosition(Vector2(0.0f, 0.0f));
        auto* item = Control<Toggle>("item", 0.0f, 0.0f, Vector2(0.0f, 20.0f), contentObject);
        auto* itemRect = item->GetComponent<RectTransform>();
        itemRect->SetAnchorMin(Vector2(0.0f, 0.5f));
        itemRect->SetAnchorMax(Vector2(1.0f, 0.5f));
        GameObject* labelObject = UiTest::Make("label", item->GetGameObject());
        labelObject->AddComponent<RectTransform>();
        labelObject->AddComponent<CanvasRenderer>();
        dropdown->SetItemText(labelObject->AddComponent<Text>());
        dropdown->SetTemplate(templateRect);
        templateObject->SetActive(false);
        int* changes = &this->changes;
        int* last = &this->last;
        dropdown->GetOnValueChanged()->AddListener(EventAction<int32_t>::Create(
            [changes, last](int32_t value)
            {
                (*changes)++;
                *last = value;
            }));
        return dropdown;
    }
    static void AddTexts(Dropdown* dropdown, std::vector<const char*> texts)
    {
        auto* list = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        for (const char* text : texts)
            list->Add(pravix::Str(text));
        dropdown->AddOptions(list);
    }
    // Past the fade-out on the real-time clock, then the frame that runs the delayed destruction.
    void AfterFadeOut()
    {
        world.SetRealTime(20.0);
        NextFrame(0.2);
        world.RunEndOfFrame();
    }

    Text* caption = nullptr;
    int changes = 0;
    int last = -1;
};

TEST_F(UiDropdownTest, WithoutOptionsTheCaptionIsEmptyAndTheValueStays)
{
    Dropdown* dropdown = Make(0.0f, 200.0f);
    EXPECT_EQ(caption->GetText()->ToUTF8(), "");
    dropdown->SetValue(3);
    EXPECT_EQ(dropdown->GetValue(), 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(UiDropdownTest, AValuePastTheOptionsIsClampedAndRaisedOnce)
{
    Dropdown* dropdown = Make(0.0f, 200.0f);
    AddTexts(dropdown, {"red", "green", "blue"});
    EXPECT_EQ(caption->GetText()->ToUTF8(), "red");
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->GetValue(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(caption->GetText()->ToUTF8(), "blue");
    dropdown->SetValue(2);
    EXPECT_EQ(changes, 1) << "the same value raises nothing";
}

TEST_F(UiDropdownTest, TheListHoldsAnEntryPerOptionChainedForNavigationFirstOnTop)
{
    Dropdown* dropdown = Make(0.0f, 200.0f);
    AddTexts(dropdown, {"red", "green", "blue"});
    dropdown->SetValue(1);
    dropdown->HandlePointerClick(Pointer());
    GameObject* list = dropdown->GetListObject();
    ASSERT_NE(list, nullptr);
    auto* items = list->CollectComponentsInChildren<DropdownItem>();
    ASSERT_EQ(items->Length(), 3);
    std::vector<Toggle*> toggles;
    for (int32_t i = 0; i < 3; i++)
        toggles.push_back(items->Data()[i]->GetToggle());
    EXPECT_TRUE(toggles[1]->GetIsOn());
    EXPECT_EQ(system->GetCurrentSelected(), toggles[1]->GetGameObject()) << "the current option is selected";
    EXPECT_EQ(items->Data()[0]->GetText()->GetText()->ToUTF8(), "red");
    EXPECT_GT(items->Data()[0]->GetRectTransform()->GetAnchoredPosition().y,
              items->Data()[2]->GetRectTransform()->GetAnchoredPosition().y);
    EXPECT_EQ(toggles[0]->GetNavigation().GetMode(), NavigationMode::Explicit);
    EXPECT_EQ(toggles[0]->NeighbourOnDown(), toggles[1]);
    EXPECT_EQ(toggles[1]->NeighbourOnUp(), toggles[0]);
    EXPECT_EQ(toggles[1]->NeighbourOnRight(), toggles[2]);
    EXPECT_EQ(toggles[2]->NeighbourOnDown(), nullptr);
    EXPECT_EQ(toggles[0]->NeighbourOnUp(), nullptr);

    toggles[2]->HandlePointerClick(Pointer());
    EXPECT_EQ(dropdown->GetValue(), 2);
    EXPECT_EQ(dropdown->GetBlocker(), nullptr) << "choosing closes the list";
}

TEST_F(UiDropdownTest, AClickOutsideClosesThroughTheBlockerAndSelectsTheDropdown)
{
    Dropdown* dropdown = Make(0.0f, 200.0f);
    AddTexts(dropdown, {"red", "green"});
    dropdown->HandleSubmit(system->GetDefaultEventRecord());
    GameObject* blocker = dropdown->GetBlocker();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->GetComponent<Canvas>()->GetSortingOrder(),
              dropdown->GetListObject()->GetComponent<Canvas>()->GetSortingOrder() - 1)
        << "just under the list";
    blocker->GetComponent<Button>()->HandlePointerClick(Pointer());
    EXPECT_EQ(dropdown->GetBlocker(), nullptr);
    EXPECT_EQ(system->GetCurrentSelected(), dropdown->GetGameObject());
    EXPECT_EQ(changes, 0);
}

TEST_F(UiDropdownTest, CancelOnAnEntryClosesAndOpeningDuringTheFadeOutDoesNothing)
{
    Dropdown* dropdown = Make(0.0f, 200.0f);
    AddTexts(dropdown, {"red", "green"});
    dropdown->Show();
    GameObject* list = dropdown->GetListObject();
    list->GetComponentInChildren<DropdownItem>()->HandleCancel(system->GetDefaultEventRecord());
    EXPECT_EQ(dropdown->GetBlocker(), nullptr);
    dropdown->Show();
    EXPECT_EQ(dropdown->GetListObject(), list) << "still fading out";
    EXPECT_EQ(dropdown->GetBlocker(), nullptr);
    AfterFadeOut();
    EXPECT_EQ(dropdown->GetListObject(), nullptr);
    dropdown->Show();
    EXPECT_NE(dropdown->GetListObject(), nullptr);
}

TEST_F(UiDropdownTest, AListThatWouldLeaveTheCanvasFlipsToTheOtherSide)
{
    struct Case
    {
        float x;
        float y;
        float pivotY;
        float anchoredX;
    };
    // The list hangs below the control from its top edge (pivot y 1), 10 to the right; near the bottom it
    // opens upwards, near the right edge its offset turns left.
    for (const Case& c :
         {Case{0.0f, 200.0f, 1.0f, 10.0f}, Case{0.0f, -250.0f, 0.0f, 10.0f}, Case{390.0f, 200.0f, 1.0f, -10.0f}})
    {
        Dropdown* dropdown = Make(c.x, c.y);
        AddTexts(dropdown, {"red", "green"});
        dropdown->Show();
        auto* listRect = dropdown->GetListObject()->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(listRect->GetPivot().y, c.pivotY) << "at " << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(listRect->GetAnchoredPosition().x, c.anchoredX) << "at " << c.x << ", " << c.y;
        dropdown->GetGameObject()->SetActive(false);
    }
}
} // namespace
} // namespace TessalyEngine::UI::testing
