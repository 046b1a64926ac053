#pragma once
#include <gtest/gtest.h>

#include "managed/engine/Canvas.h"
#include "managed/engine/CanvasRenderer.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/RectTransform.h"
#include "managed/ui/controls/Selectable.h"
#include "managed/ui/system/EventSystem.h"
#include "managed/ui/tests/AssetFixtures.h"
#include "managed/ui/tests/GraphicProbes.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
// Controls under a root canvas with an event system; each control gets a probe graphic on its own object
// as its target, and colour fades take no time unless a test asks for them.
class UiControlTest : public UiAssetTest
{
protected:
    UiControlTest()
    {
        world.EnableDelayedCalls();
        world.AdvanceFrame(0.0);
        system = MakeWith<EventSystem>("events");
        canvas = Make("canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }

    // A control of the size centred at (x, y) of its parent (the canvas unless given).
    template <class T>
    T* Control(const char* name, float x = 0.0f, float y = 0.0f, Vector2 size = Vector2(10.0f, 10.0f),
               GameObject* parent = nullptr)
    {
        GameObject* object = Make(name, parent != nullptr ? parent : canvas);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetLocalPosition(Vector3(x, y, 0.0f));
        object->AddComponent<CanvasRenderer>();
        object->AddComponent<GraphicProbe>();
        T* control = object->AddComponent<T>();
        SelectableColors colors = control->GetColors();
        colors.SetFadeDuration(0.0f);
        control->SetColors(colors);
        return control;
    }
    static Color Shown(Selectable* control) { return control->GetTargetGraphic()->GetCanvasRenderer()->GetColor(); }
    static CanvasGroup* Group(GameObject* object) { return object->AddComponent<CanvasGroup>(); }
    PointerEventRecord* Pointer(PointerButton button = PointerButton::Left)
    {
        auto* record = pravix::NewObject<PointerEventRecord>(system);
        record->SetButton(button);
        return record;
    }
    void NextFrame(double seconds)
    {
        world.AdvanceFrame(seconds);
        world.RunFrameDelayedCalls();
    }

    EventSystem* system = nullptr;
    GameObject* canvas = nullptr;
};

inline void ExpectColor(Color actual, Color expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}
} // namespace TessalyEngine::UI::testing
