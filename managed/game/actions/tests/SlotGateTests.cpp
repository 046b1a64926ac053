#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/PressStateRelay.h"
#include "managed/game/actions/SlotGateBehaviour.h"
#include "managed/game/actions/SlotGatedControl.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/StageProgress.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

// A gate object with its collider and overlay, and a gated control in a child whose two behaviours are
// plain relays.
class SlotGate : public testing::Test
{
protected:
    SlotGate()
    {
        auto* object = pravix::NewObject<GameObject>(pravix::Str("Gate"));
        collider = object->AddComponent<TessalyEngine::BoxCollider>();
        gate = object->AddComponent<SlotGateBehaviour>();
        gate->overlay = pravix::NewObject<GameObject>(pravix::Str("Overlay"));
        auto* child = pravix::NewObject<GameObject>(pravix::Str("Control"));
        child->GetTransform()->SetParent(object->GetTransform());
        control = child->AddComponent<SlotGatedControl>();
        control->primary = child->AddComponent<PressStateRelay>();
        control->secondary = child->AddComponent<PressStateRelay>();
        world.Step();
        ContentDatabase::CompletedEntries()->Clear();
    }
    ~SlotGate() override { ContentDatabase::CompletedEntries()->Clear(); }

    void Slot(int32_t slot, const char* name, int32_t entries)
    {
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), slot);
        StageProgress::SetName(pravix::Str(name), SlotGateBehaviour::kGatedSlot);
        ContentDatabase::CompletedEntries()->Clear();
        for (int32_t i = 0; i < entries; i++)
            ContentDatabase::CompletedEntries()->Add(pravix::Str("Entry"));
    }

    GameTestWorld world;
    TessalyEngine::BoxCollider* collider = nullptr;
    SlotGateBehaviour* gate = nullptr;
    SlotGatedControl* control = nullptr;
};

TEST_F(SlotGate, TheGateNeedsTheFifthSlotItsNameAndADoneEntry)
{
    struct
    {
        int32_t slot;
        const char* name;
        int32_t entries;
        bool active;
    } const cases[] = {
        {5, "Gate", 1, true},   {5, "Gate", 0, false}, {4, "Gate", 2, false},
        {5, "Other", 1, false}, {5, "Gate", 3, true},
    };
    for (const auto& c : cases)
    {
        Slot(c.slot, c.name, c.entries);
        gate->Refresh();
        EXPECT_EQ(c.active, SlotGateBehaviour::gateActive) << c.slot << " " << c.name << " " << c.entries;
        EXPECT_EQ(c.active, gate->overlay->GetActiveSelf());
        EXPECT_EQ(!c.active, collider->GetEnabled());
        EXPECT_EQ(!c.active, control->primary->GetEnabled());
        EXPECT_EQ(!c.active, control->secondary->GetEnabled());
    }
}

// A second refresh finds the first behaviour off already and leaves the second as it is.
TEST_F(SlotGate, ARepeatedActiveRefreshTouchesNeitherBehaviourAgain)
{
    Slot(5, "Gate", 1);
    gate->Refresh();
    control->secondary->SetEnabled(true);
    gate->Refresh();
    EXPECT_TRUE(gate->overlay->GetActiveSelf());
    EXPECT_FALSE(control->primary->GetEnabled());
    EXPECT_TRUE(control->secondary->GetEnabled());
}

TEST_F(SlotGate, WithoutAGatedControlOnlyTheOverlayAndColliderSwitch)
{
    TessalyEngine::Object::DestroyImmediate(control);
    Slot(5, "Gate", 1);
    gate->Refresh();
    EXPECT_TRUE(gate->overlay->GetActiveSelf());
    EXPECT_FALSE(collider->GetEnabled());
    gate->Hide();
    EXPECT_FALSE(gate->overlay->GetActiveSelf());
}
} // namespace
} // namespace Game
