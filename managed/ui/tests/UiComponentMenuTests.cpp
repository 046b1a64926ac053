#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/ui/dispatch/EventTrigger.h"
#include "managed/ui/modules/StandaloneInputModule.h"
#include "managed/ui/raycasters/PhysicsRaycaster.h"
#include "managed/ui/system/EventSystem.h"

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
                          {Physics2DRaycaster::StaticClass(), "Event/Physics 2D Raycaster"}};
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
} // namespace
} // namespace TessalyEngine::UI
