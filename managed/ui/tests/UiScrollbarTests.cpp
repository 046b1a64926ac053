#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Array.h"
#include "managed/ui/controls/Scrollbar.h"
#include "managed/ui/tests/ControlTestSupport.h"

namespace TessalyEngine::UI::testing
{
namespace
{
// A horizontal scrollbar 100 x 10 over the canvas centre; its handle lives in a sliding area that covers it.
class UiScrollbarTest : public UiControlTest
{
protected:
    UiScrollbarTest()
    {
        bar = Control<Scrollbar>("bar", 0.0f, 0.0f, Vector2(100.0f, 10.0f));
        GameObject* area = Make("sliding area", bar->GetGameObject());
        track = Fill(area);
        GameObject* handleObject = Make("handle", area);
        handle = Fill(handleObject);
        bar->SetHandleRect(handle);
        std::vector<float>* heard = &this->heard;
        bar->GetOnValueChanged()->AddListener(
            EventAction<float>::Create([heard](float value) { heard->push_back(value); }));
    }
    static RectTransform* Fill(GameObject* object)
    {
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin(Vector2(0.0f, 0.0f));
        rect->SetAnchorMax(Vector2(1.0f, 1.0f));
        rect->SetSizeDelta(Vector2(0.0f, 0.0f));
        return rect;
    }
    // Overlay canvases have no camera, so screen and world coordinates coincide.
    static Vector2 At(RectTransform* rect, float fx)
    {
        auto* corners = pravix::Array<Vector3>::New(4);
        rect->GetWorldCorners(corners);
        const Vector3 low = corners->Data()[0];
        const Vector3 high = corners->Data()[2];
        return Vector2(low.x + (high.x - low.x) * fx, (low.y + high.y) * 0.5f);
    }
    PointerEventRecord* At(float fx)
    {
        PointerEventRecord* record = Pointer();
        record->SetScreenPosition(At(track, fx));
        return record;
    }

    Scrollbar* bar = nullptr;
    RectTransform* track = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> heard;
};

TEST_F(UiScrollbarTest, StepsRoundTheStoredValueHalvesToEven)
{
    struct Case
    {
        int32_t steps;
        float stored;
        float read;
        float stepSize;
    };
    for (const Case& c : {Case{5, 0.3f, 0.25f, 0.25f}, Case{5, 0.375f, 0.5f, 0.25f}, Case{0, 0.3f, 0.3f, 0.1f},
                          Case{1, 0.3f, 0.3f, 0.1f}})
    {
        bar->SetNumberOfSteps(c.steps);
        bar->SetValue(c.stored);
        EXPECT_FLOAT_EQ(bar->GetValue(), c.read) << c.steps << " steps, " << c.stored;
        EXPECT_FLOAT_EQ(bar->GetStepSize(), c.stepSize) << c.steps << " steps";
    }
}

TEST_F(UiScrollbarTest, SettingAValueBetweenStepsNotifiesEachTime)
{
    bar->SetNumberOfSteps(5);
    heard.clear();
    bar->SetValue(0.3f);
    bar->SetValue(0.3f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.25f}));
}

TEST_F(UiScrollbarTest, TheHandleSpansItsSizeAlongTheTrackInBothDirections)
{
    struct Case
    {
        ScrollbarDirection direction;
        float value;
        float from;
        float to;
    };
    for (const Case& c : {Case{ScrollbarDirection::LeftToRight, 0.5f, 0.4f, 0.6f},
                          Case{ScrollbarDirection::RightToLeft, 0.5f, 0.4f, 0.6f},
                          Case{ScrollbarDirection::LeftToRight, 0.0f, 0.0f, 0.2f},
                          Case{ScrollbarDirection::RightToLeft, 0.0f, 0.8f, 1.0f}})
    {
        bar->SetDirection(c.direction);
        bar->SetValue(c.value);
        EXPECT_NEAR(handle->GetAnchorMin().x, c.from, 1e-6f) << static_cast<int>(c.direction) << " at " << c.value;
        EXPECT_NEAR(handle->GetAnchorMax().x, c.to, 1e-6f) << static_cast<int>(c.direction) << " at " << c.value;
        EXPECT_FLOAT_EQ(handle->GetAnchorMin().y, 0.0f);
        EXPECT_FLOAT_EQ(handle->GetAnchorMax().y, 1.0f);
    }
    bar->SetSize(1.5f);
    EXPECT_FLOAT_EQ(bar->GetSize(), 1.0f);
}

TEST_F(UiScrollbarTest, HoldingTheTrackPagesTowardsThePointerOnceAFrameUntilTheHandleCoversIt)
{
    struct Case
    {
        ScrollbarDirection direction;
        float start;
        float pressAt;
        std::vector<float> values;
    };
    const Case cases[] = {
        {ScrollbarDirection::LeftToRight, 0.0f, 0.9f, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
        {ScrollbarDirection::LeftToRight, 1.0f, 0.1f, {0.8f, 0.6f, 0.4f, 0.2f, 0.0f}},
        // Reversed, the handle starts at the left end and moves right as the value falls.
        {ScrollbarDirection::RightToLeft, 1.0f, 0.9f, {0.8f, 0.6f, 0.4f, 0.2f, 0.0f}},
        {ScrollbarDirection::RightToLeft, 0.0f, 0.1f, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        bar->SetDirection(c.direction);
        bar->SetValue(c.start);
        heard.clear();
        PointerEventRecord* press = At(c.pressAt);
        bar->HandlePointerDown(press);
        for (int frame = 0; frame < 7; frame++)
            world.RunEndOfFrame();
        ASSERT_EQ(heard.size(), c.values.size()) << static_cast<int>(c.direction) << " from " << c.start;
        for (size_t i = 0; i < heard.size(); i++)
            EXPECT_NEAR(heard[i], c.values[i], 1e-5f);
        bar->HandlePointerUp(press);
        world.RunEndOfFrame();
    }
}

TEST_F(UiScrollbarTest, ADragStopsThePagingAndMovesTheHandleWithThePointer)
{
    PointerEventRecord* press = At(0.9f);
    bar->HandlePointerDown(press);
    ASSERT_NEAR(bar->GetValue(), 0.2f, 1e-5f);
    // Grabbed at the handle's centre, which sits at 0.3 of the track.
    press->SetScreenPosition(At(track, 0.3f));
    bar->HandleBeginDrag(press);
    world.RunEndOfFrame();
    EXPECT_NEAR(bar->GetValue(), 0.2f, 1e-5f) << "no page after the drag began";
    // 40 further along a free run of 80.
    press->SetScreenPosition(At(track, 0.7f));
    bar->HandleDrag(press);
    EXPECT_NEAR(bar->GetValue(), 0.7f, 1e-5f);
    bar->SetSize(1.0f);
    press->SetScreenPosition(At(track, 0.1f));
    bar->HandleDrag(press);
    EXPECT_NEAR(bar->GetValue(), 0.7f, 1e-5f) << "a full-size handle has no room to move";
}
} // namespace
} // namespace TessalyEngine::UI::testing
