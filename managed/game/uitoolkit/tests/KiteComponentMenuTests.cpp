#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/uitoolkit/dragging/KiteDragAndDropContainer.h"
#include "managed/game/uitoolkit/dragging/KiteDragAndDropRoot.h"
#include "managed/game/uitoolkit/dragging/KiteDraggableCamera.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/interaction/KiteButton.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/tools/KiteDebugLog.h"
#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"

namespace Game
{
namespace
{
// The menu attributes reflection builds for the class itself, not its bases.
std::vector<TessalyEngine::ComponentMenuAttribute*> MenusOf(pravix::Class* klass)
{
    auto* type = static_cast<pravix::RuntimeType*>(klass->SystemType());
    pravix::Array<pravix::Ref<pravix::Object>>* attributes = type->GetCustomAttributes(false);
    std::vector<TessalyEngine::ComponentMenuAttribute*> menus;
    for (int32_t i = 0; i < attributes->Length(); i++)
    {
        if (auto* menu = pravix::As<TessalyEngine::ComponentMenuAttribute>(attributes->Data()[i].Get()))
            menus.push_back(menu);
    }
    return menus;
}

// Classes that share a file or a base each name their own place.
TEST(KiteComponentMenu, EachComponentNamesItsOwnMenuPlace)
{
    struct Case
    {
        pravix::Class* klass;
        const char* path;
    };
    const Case cases[] = {
        {KiteButtonColor::StaticClass(), "Kite/Interaction/Button Color"},
        {KiteButton::StaticClass(), "Kite/Interaction/Button"},
        {KiteDragCamera::StaticClass(), "Kite/Interaction/Drag Camera"},
        {KiteDraggableCamera::StaticClass(), "Kite/Interaction/Draggable Camera"},
        {KiteDragAndDropContainer::StaticClass(), "Kite/Interaction/Drag and Drop Container"},
        {KiteDragAndDropRoot::StaticClass(), "Kite/Interaction/Drag and Drop Root"},
        {UICamera::StaticClass(), "Kite/UI/Kite Event System (UICamera)"},
        {KiteSpringPosition::StaticClass(), "Kite/Tween/Spring Position"},
        {KiteDebugLog::StaticClass(), "Kite/Internal/Debug"},
    };
    for (const Case& c : cases)
    {
        const std::vector<TessalyEngine::ComponentMenuAttribute*> menus = MenusOf(c.klass);
        ASSERT_EQ(menus.size(), 1u) << c.path;
        EXPECT_EQ(menus[0]->GetMenuPath()->ToUTF8(), c.path);
        EXPECT_EQ(menus[0]->GetOrder(), 0) << c.path;
    }
}
} // namespace
} // namespace Game
