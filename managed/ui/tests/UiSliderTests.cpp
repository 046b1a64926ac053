#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Array.h"
#include "managed/ui/controls/Slider.h"
#include "managed/ui/tests/ControlTestSupport.h"

namespace TessalyEngine::UI::testing
{
namespace
{
// A slider 100 x 10 over the canvas centre whose fill and handle areas cover it: the fill stretches from
// the left, the handle is 10 wide.
class UiSliderTest : public UiControlTest
{
protected:
    UiSliderTest()
    {
        slider = Control<Slider>("slider", 0.0f, 0.0f, Vector2(100.0f, 10.0f));
        GameObject* fillArea = Area("fill area", slider->GetGameObject());
        fill = Area("fill", fillArea)->GetComponent<RectTransform>();
        GameObject* handleArea = Area("handle area", slider->GetGameObject());
        handleContainer = handleArea->GetComponent<RectTransform>();
        handle = Area("handle", handleArea)->GetComponent<RectTransform>();
        handle->SetSizeDelta(Vector2(10.0f, 0.0f));
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        float* last = &notified;
        int* count = &notifications;
        slider->GetOnValueChanged()->AddListener(EventAction<float>::Create(
            [last, count](float value)
            {
                *last = value;
                (*count)++;
            }));
    }
    // A child that fills its parent.
    GameObject* Area(const char* name, GameObject* parent)
    {
        GameObject* object = Make(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin(Vector2(0.0f, 0.0f));
        rect->SetAnchorMax(Vector2(1.0f, 1.0f));
        rect->SetSizeDelta(Vector2(0.0f, 0.0f));
        return object;
    }
    // The screen point at the fraction of the rectangle's width and height: overlay canvases have no camera,
    // so screen and world coordinates coincide.
    static Vector2 At(RectTransform* rect, float fx, float fy)
    {
        auto* corners = pravix::Array<Vector3>::New(4);
        rect->GetWorldCorners(corners);
        const Vector3 low = corners->Data()[0];
        const Vector3 high = corners->Data()[2];
        return Vector2(low.x + (high.x - low.x) * fx, low.y + (high.y - low.y) * fy);
    }
    PointerEventRecord* PressAt(Vector2 screen)
    {
        PointerEventRecord* record = Pointer();
        record->SetScreenPosition(screen);
        slider->HandlePointerDown(record);
        return record;
    }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handleContainer = nullptr;
    RectTransform* handle = nullptr;
    float notified = -1.0f;
    int notifications = 0;
};

TEST_F(UiSliderTest, WholeNumbersRoundHalvesToEvenAndStepByOne)
{
    slider->SetMaxValue(10.0f);
    EXPECT_FLOAT_EQ(slider->GetStepSize(), 1.0f) << "a tenth of 0..10";
    slider->SetWholeNumbers(true);
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 2.0f);
    slider->SetValue(3.5f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 4.0f);
    EXPECT_FLOAT_EQ(slider->GetStepSize(), 1.0f);
    slider->SetWholeNumbers(false);
    slider->SetMaxValue(1.0f);
    EXPECT_FLOAT_EQ(slider->GetStepSize(), 0.1f);
}

TEST_F(UiSliderTest, ARaisedMinimumClampsTheValueUpAndNotifies)
{
    slider->SetValue(0.2f);
    notifications = 0;
    slider->SetMinValue(0.5f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_EQ(notifications, 1);
    EXPECT_FLOAT_EQ(notified, 0.5f);
    slider->SetValue(0.5f);
    EXPECT_EQ(notifications, 1) << "an equal value raises nothing";
}

TEST_F(UiSliderTest, TheAnchorsFollowTheValueInBothDirections)
{
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->GetAnchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->GetAnchorMax().x, 0.25f);
    slider->SetDirection(SliderDirection::RightToLeft);
    EXPECT_FLOAT_EQ(fill->GetAnchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(handle->GetAnchorMin().x, 0.75f);
}

TEST_F(UiSliderTest, APressOnTheTrackJumpsToThePointerAndRightToLeftReadsTheLeftEndAsOne)
{
    PressAt(At(handleContainer, 0.3f, 0.5f));
    EXPECT_NEAR(slider->GetNormalizedValue(), 0.3f, 1e-4f);
    slider->SetDirection(SliderDirection::RightToLeft);
    PressAt(At(handleContainer, 0.0f, 0.5f));
    EXPECT_NEAR(slider->GetNormalizedValue(), 1.0f, 1e-4f);
}

TEST_F(UiSliderTest, APressOnTheHandleKeepsTheValueAndTheDragKeepsTheGrabPoint)
{
    slider->SetValue(0.5f);
    notifications = 0;
    // 2 units right of the handle's centre, which sits at the middle of the track.
    PointerEventRecord* record = PressAt(At(handleContainer, 0.52f, 0.5f));
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_EQ(notifications, 0);
    record->SetScreenPosition(At(handleContainer, 0.62f, 0.5f));
    slider->HandleDrag(record);
    EXPECT_NEAR(slider->GetValue(), 0.6f, 1e-4f);
    EXPECT_NEAR(At(handle, 0.5f, 0.5f).x + 2.0f, record->GetScreenPosition().x, 1e-3f);

    record->SetButton(PointerButton::Right);
    record->SetScreenPosition(At(handleContainer, 0.9f, 0.5f));
    slider->HandleDrag(record);
    EXPECT_NEAR(slider->GetValue(), 0.6f, 1e-4f) << "only the left button drags";
}

TEST_F(UiSliderTest, AFilledImageKeepsItsAnchorsAndTakesTheAmount)
{
    auto* image = fill->GetGameObject()->AddComponent<Image>();
    image->SetDrawMode(ImageDrawMode::Filled);
    slider->SetFillRect(nullptr);
    slider->SetFillRect(fill);
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(fill->GetAnchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 1.0f);
}

TEST_F(UiSliderTest, AutomaticNavigationKeepsTheSlidersOwnAxis)
{
    auto* above = Control<Selectable>("above", 0.0f, 40.0f);
    auto* right = Control<Selectable>("right", 100.0f, 0.0f);
    (void)right;
    slider->SetValue(0.5f);
    system->SetSelected(slider->GetGameObject());
    auto* move = pravix::NewObject<MoveEventRecord>(system);
    move->SetMoveDirection(MoveDirection::Right);
    slider->HandleMove(move);
    EXPECT_NEAR(slider->GetValue(), 0.6f, 1e-5f);
    move->SetMoveDirection(MoveDirection::Left);
    slider->HandleMove(move);
    slider->HandleMove(move);
    EXPECT_NEAR(slider->GetValue(), 0.4f, 1e-5f);
    EXPECT_EQ(system->GetCurrentSelected(), slider->GetGameObject());
    move->SetMoveDirection(MoveDirection::Up);
    slider->HandleMove(move);
    EXPECT_EQ(system->GetCurrentSelected(), above->GetGameObject());
}
} // namespace
} // namespace TessalyEngine::UI::testing
