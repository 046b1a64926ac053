#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/ui/canvas/CanvasScaler.h"
#include "managed/ui/clipping/RectMask2D.h"
#include "managed/ui/controls/Button.h"
#include "managed/ui/controls/Dropdown.h"
#include "managed/ui/controls/InputField.h"
#include "managed/ui/controls/ScrollRect.h"
#include "managed/ui/controls/Scrollbar.h"
#include "managed/ui/controls/Slider.h"
#include "managed/ui/controls/Toggle.h"
#include "managed/ui/dispatch/EventTrigger.h"
#include "managed/ui/effects/Shadow.h"
#include "managed/ui/graphics/Image.h"
#include "managed/ui/graphics/RawImage.h"
#include "managed/ui/layout/GridLayoutGroup.h"
#include "managed/ui/layout/LayoutElement.h"
#include "managed/ui/layout/LayoutFitters.h"
#include "managed/ui/layout/LinearLayoutGroup.h"
#include "managed/ui/masking/Mask.h"
#include "managed/ui/modules/StandaloneInputModule.h"
#include "managed/ui/raycasters/GraphicRaycaster.h"
#include "managed/ui/raycasters/PhysicsRaycaster.h"
#include "managed/ui/system/EventSystem.h"
#include "managed/ui/text/Text.h"

namespace TessalyEngine::UI
{
namespace
{
// The menu attribute reflection builds for the class, or null.
ComponentMenuAttribute* MenuOf(pravix::Class* klass)
{
    auto* type = static_cast<pravix::RuntimeType*>(klass->SystemType());
    pravix::Array<pravix::Ref<pravix::Object>>* attributes = type->GetCustomAttributes(false);
    for (int32_t i = 0; i < attributes->Length(); i++)
    {
        if (auto* menu = pravix::As<ComponentMenuAttribute>(attributes->Data()[i].Get()))
            return menu;
    }
    return nullptr;
}

TEST(UiComponentMenu, TheEventComponentsNameTheirMenuPlacesWithoutAnOrder)
{
    struct Case
    {
        pravix::Class* klass;
        const char* path;
    };
    const Case cases[] = {{EventSystem::StaticClass(), "Event/Event System"},
                          {EventTrigger::StaticClass(), "Event/Event Trigger"},
                          {StandaloneInputModule::StaticClass(), "Event/Standalone Input Module"},
                          {TouchInputModule::StaticClass(), "Event/Touch Input Module"},
                          {PhysicsRaycaster::StaticClass(), "Event/Physics Raycaster"},
                          {Physics2DRaycaster::StaticClass(), "Event/Physics 2D Raycaster"},
                          {GraphicRaycaster::StaticClass(), "Event/Graphic Raycaster"}};
    for (const Case& c : cases)
    {
        ComponentMenuAttribute* menu = MenuOf(c.klass);
        ASSERT_NE(menu, nullptr) << c.path;
        EXPECT_EQ(menu->GetMenuPath()->ToUTF8(), c.path);
        EXPECT_EQ(menu->GetOrder(), 0) << c.path;
    }
    auto* ordered = pravix::NewObject<ComponentMenuAttribute>(pravix::Str("UI/Mask"), 13);
    EXPECT_EQ(ordered->GetOrder(), 13);
}

TEST(UiComponentMenu, GraphicsControlsAndLayoutComponentsTakeTheirPlaceInOrder)
{
    struct Case
    {
        pravix::Class* klass;
        const char* path;
        int32_t order;
    };
    const Case cases[] = {{Text::StaticClass(), "UI/Text", 10},
                          {Image::StaticClass(), "UI/Image", 11},
                          {RawImage::StaticClass(), "UI/Raw Image", 12},
                          {Mask::StaticClass(), "UI/Mask", 13},
                          {RectMask2D::StaticClass(), "UI/Rect Mask 2D", 13},
                          {Shadow::StaticClass(), "UI/Effects/Shadow", 14},
                          {Outline::StaticClass(), "UI/Effects/Outline", 15},
                          {PositionAsUV1::StaticClass(), "UI/Effects/Position As UV1", 16},
                          {Button::StaticClass(), "UI/Button", 30},
                          {Toggle::StaticClass(), "UI/Toggle", 31},
                          {InputField::StaticClass(), "UI/Input Field", 31},
                          {ToggleGroup::StaticClass(), "UI/Toggle Group", 32},
                          {Slider::StaticClass(), "UI/Slider", 33},
                          {Scrollbar::StaticClass(), "UI/Scrollbar", 34},
                          {Dropdown::StaticClass(), "UI/Dropdown", 35},
                          {ScrollRect::StaticClass(), "UI/Scroll Rect", 37},
                          {Selectable::StaticClass(), "UI/Selectable", 70},
                          {CanvasScaler::StaticClass(), "Layout/Canvas Scaler", 101},
                          {LayoutElement::StaticClass(), "Layout/Layout Element", 140},
                          {ContentSizeFitter::StaticClass(), "Layout/Content Size Fitter", 141},
                          {AspectRatioFitter::StaticClass(), "Layout/Aspect Ratio Fitter", 142},
                          {HorizontalLayoutGroup::StaticClass(), "Layout/Horizontal Layout Group", 150},
                          {VerticalLayoutGroup::StaticClass(), "Layout/Vertical Layout Group", 151},
                          {GridLayoutGroup::StaticClass(), "Layout/Grid Layout Group", 152}};
    for (const Case& c : cases)
    {
        ComponentMenuAttribute* menu = MenuOf(c.klass);
        ASSERT_NE(menu, nullptr) << c.path;
        EXPECT_EQ(menu->GetMenuPath()->ToUTF8(), c.path);
        EXPECT_EQ(menu->GetOrder(), c.order) << c.path;
    }
}
} // namespace
} // namespace TessalyEngine::UI
