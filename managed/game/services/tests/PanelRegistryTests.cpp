#include <gtest/gtest.h>

#include <initializer_list>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// Panels "Menu", "Options", "Overlay" and "Registry" under the panels' root, the last holding the
// registry's object's name.
class PanelRegistryTest : public ServicesTest
{
protected:
    PanelRegistryTest() : root(pravix::NewObject<GameObject>(PanelRegistry::RootName()))
    {
        for (const char* name : {"Menu", "Options", "Overlay", "Registry"})
            AddPanel(name);
    }

    GameObject* AddPanel(const char* name)
    {
        auto* panel = pravix::NewObject<GameObject>(Str(name));
        panel->GetTransform()->SetParent(root->GetTransform());
        panel->AddComponent<KitePanel>();
        return panel;
    }
    PanelRegistry* Wake(std::initializer_list<const char*> visible)
    {
        auto* holder = pravix::NewObject<GameObject>(Str("Registry"));
        holder->SetActive(false);
        PanelRegistry* registry = holder->AddComponent<PanelRegistry>();
        registry->initiallyVisible = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        for (const char* name : visible)
            registry->initiallyVisible->Add(Str(name));
        holder->SetActive(true);
        return registry;
    }
    GameObject* Panel(PanelRegistry* registry, const char* name) { return registry->panels->Get(Str(name)); }
    static float Alpha(GameObject* panel) { return panel->GetComponent<KitePanel>()->GetAlpha(); }
    static int64_t Tweens(GameObject* panel) { return panel->CollectComponents<KiteTweenAlpha>()->Length(); }
    static int32_t Frames(float seconds) { return static_cast<int32_t>(seconds * GameTestWorld::kFramesPerSecond); }

    pravix::Ref<GameObject> root;
};

TEST_F(PanelRegistryTest, WakingShowsOnlyTheInitiallyVisiblePanelsAndFadesTheScreenIn)
{
    PanelRegistry* none = Wake({});
    EXPECT_EQ(PanelRegistry::Instance(), none);
    for (const char* name : {"Menu", "Options", "Overlay", "Registry"})
        EXPECT_FALSE(Panel(none, name)->GetActiveSelf()) << name;
    EXPECT_NE(TweenEngine::GetScreenFader(), nullptr);

    PanelRegistry* some = Wake({"Options", "Missing"});
    EXPECT_EQ(PanelRegistry::Instance(), some);
    EXPECT_TRUE(Panel(some, "Options")->GetActiveSelf());
    EXPECT_FALSE(Panel(some, "Menu")->GetActiveSelf());
}

TEST_F(PanelRegistryTest, ARegistryGoneWithItsSceneIsNoLongerTheInstance)
{
    Wake({});
    world.LoadScene("Elsewhere");
    EXPECT_EQ(nullptr, PanelRegistry::Instance()) << "a scene without a registry finds none rather than a gone one";
}

TEST_F(PanelRegistryTest, TwoPanelsOfOneNameFailTheWake)
{
    ExpectLoggedLine("ArgumentException: An item with the same key has already been added.");
    AddPanel("Menu");
    Wake({});
    EXPECT_TRUE(log.Contains("An item with the same key has already been added."));
}

TEST_F(PanelRegistryTest, UnknownNamesAreIgnoredByHideAndFailShowNamingThem)
{
    PanelRegistry* registry = Wake({});
    registry->Hide(Str("Nowhere"));
    try
    {
        registry->Show(Str("Nowhere"));
        ADD_FAILURE() << "no failure";
    }
    catch (pravix::KeyNotFoundException* failure)
    {
        EXPECT_EQ(failure->GetMessage()->ToUTF8(), "PanelRegistry: no panel named Nowhere");
    }
    EXPECT_THROW(registry->HideObject(nullptr), pravix::NullReferenceException*);
}

TEST_F(PanelRegistryTest, EachShowFadesInAfterItsDelayWithATweenRemovedASecondLater)
{
    PanelRegistry* registry = Wake({});
    GameObject* menu = Panel(registry, "Menu");
    registry->Show(Str("Menu"));
    registry->Show(Str("Menu"));
    EXPECT_TRUE(menu->GetActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(menu), 0.0f);
    EXPECT_EQ(Tweens(menu), 2);
    world.Step(Frames(0.2f));
    EXPECT_FLOAT_EQ(Alpha(menu), 0.0f);
    world.Step(Frames(0.35f));
    EXPECT_FLOAT_EQ(Alpha(menu), 1.0f);
    world.Step(Frames(0.5f));
    EXPECT_EQ(Tweens(menu), 0);
}

TEST_F(PanelRegistryTest, HidingFadesOutThenDeactivatesAndHideOthersKeepsTwoPanels)
{
    PanelRegistry* registry = Wake({"Menu", "Options", "Overlay", "Registry"});
    registry->Hide(Str("Menu"));
    world.Step(Frames(0.22f));
    GameObject* menu = Panel(registry, "Menu");
    EXPECT_FLOAT_EQ(Alpha(menu), 0.0f);
    EXPECT_TRUE(menu->GetActiveSelf());
    world.Step(Frames(0.1f));
    EXPECT_FALSE(menu->GetActiveSelf());

    registry->HideOthers();
    world.Step(Frames(1.1f));
    EXPECT_FALSE(Panel(registry, "Options")->GetActiveSelf());
    EXPECT_TRUE(Panel(registry, "Overlay")->GetActiveSelf());
    EXPECT_TRUE(Panel(registry, "Registry")->GetActiveSelf());
    EXPECT_EQ(Tweens(Panel(registry, "Options")), 0);
}
} // namespace
} // namespace Game
