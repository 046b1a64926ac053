#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/MethodInfo.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/Attributes.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/uitoolkit/dragging/KiteDragAndDropContainer.h"
#include "managed/game/uitoolkit/dragging/KiteDragAndDropRoot.h"
#include "managed/game/uitoolkit/dragging/KiteDragCamera.h"
#include "managed/game/uitoolkit/dragging/KiteDraggableCamera.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/interaction/KiteButton.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColorAux.h"
#include "managed/game/uitoolkit/interaction/KitePropertyBinding.h"
#include "managed/game/uitoolkit/tools/KiteDebugLog.h"
#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/tweens/KiteTweenRotation.h"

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
        {KiteButtonColorAux::StaticClass(), "Kite/Interaction/Button Color AUX"},
        {KiteDragCamera::StaticClass(), "Kite/Interaction/Drag Camera"},
        {KiteDraggableCamera::StaticClass(), "Kite/Interaction/Draggable Camera"},
        {KiteDragAndDropContainer::StaticClass(), "Kite/Interaction/Drag and Drop Container"},
        {KiteDragAndDropRoot::StaticClass(), "Kite/Interaction/Drag and Drop Root"},
        {UICamera::StaticClass(), "Kite/UI/Kite Event System (UICamera)"},
        {KiteSpringPosition::StaticClass(), "Kite/Tween/Spring Position"},
        {KiteDebugLog::StaticClass(), "Kite/Internal/Debug"},
        {KitePropertyBinding::StaticClass(), "Kite/Internal/Property Binding"},
    };
    for (const Case& c : cases)
    {
        const std::vector<TessalyEngine::ComponentMenuAttribute*> menus = MenusOf(c.klass);
        ASSERT_EQ(menus.size(), 1u) << c.path;
        EXPECT_EQ(menus[0]->GetMenuPath()->ToUTF8(), c.path);
        EXPECT_EQ(menus[0]->GetOrder(), 0) << c.path;
    }
}

// The caption of the editor action on the class's public method, or "" without one or without the method.
std::string CaptionOf(pravix::Class* klass, const char* method)
{
    auto* type = static_cast<pravix::RuntimeType*>(klass->SystemType());
    pravix::MethodInfo* info =
        type->GetMethod(pravix::Str(method), pravix::kBindingInstance | pravix::kBindingPublic, nullptr);
    if (info == nullptr)
        return "";
    pravix::Array<pravix::Ref<pravix::Object>>* attributes = info->GetCustomAttributes();
    for (int32_t i = 0; i < attributes->Length(); i++)
    {
        if (auto* entry = pravix::As<TessalyEngine::ContextMenuEntryAttribute>(attributes->Data()[i].Get()))
            return entry->itemName->ToUTF8();
    }
    return "";
}

TEST(KiteComponentMenu, TweensWithAssumeActionsCaptionAllFourAndTheOthersNone)
{
    const char* methods[] = {"SetFromToCurrent", "SetToToCurrent", "AssumeFrom", "AssumeTo"};
    const char* captions[] = {"Set 'From' to current value", "Set 'To' to current value", "Assume value of 'From'",
                              "Assume value of 'To'"};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(CaptionOf(KiteTweenRotation::StaticClass(), methods[i]), captions[i]);
        EXPECT_EQ(CaptionOf(KiteTweenAlpha::StaticClass(), methods[i]), "") << methods[i];
    }
}
} // namespace
} // namespace Game
