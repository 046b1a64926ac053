#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/world/SaveNoticeOverlay.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

class SaveNotices : public ::testing::Test
{
protected:
    SaveNotices()
    {
        PointerPicker::FocusList = nullptr;
        PointerPicker::FocusClaimed = false;
        // The overlay saves the running game.
        GameDataStore::Instance()->NewGame();
        device = pravix::NewObject<HelmDevice>(Str("Pad"));
        device->AddControl(15, Str("face"));
        HelmInputManager::SetCurrentDevice(device);
    }
    ~SaveNotices() override
    {
        TessalyEngine::Time::SetTimeScale(1.0f);
        PointerPicker::FocusClaimed = false;
    }

    SaveNoticeOverlay* Open()
    {
        GameObject* root = pravix::NewObject<GameObject>(Str("Saving"));
        root->SetActive(false);
        overlay = root->AddComponent<SaveNoticeOverlay>();
        for (auto [field, name] : {std::pair{&overlay->savingObject, "Busy"}, std::pair{&overlay->doneObject, "Done"}})
        {
            *field = pravix::NewObject<GameObject>(Str(name));
            (*field)->GetTransform()->SetParent(root->GetTransform());
        }
        root->SetActive(true);
        return overlay;
    }

    void Press()
    {
        for (bool down : {true, false})
        {
            tick++;
            device->ControlByType(15)->FeedState(down, tick, 0);
            device->ControlByType(15)->Commit();
            world.Step();
        }
    }

    GameTestWorld world;
    pravix::Ref<HelmDevice> device;
    pravix::Ref<SaveNoticeOverlay> overlay;
    uint64_t tick = 0;
};

TEST_F(SaveNotices, TheDoneObjectComesAfterRealTimeEvenWithTimeStopped)
{
    TessalyEngine::Time::SetTimeScale(0.0f);
    Open();
    world.Step();
    EXPECT_TRUE(overlay->savingObject->GetActiveSelf());
    EXPECT_FALSE(overlay->doneObject->GetActiveSelf());
    EXPECT_TRUE(PointerPicker::FocusClaimed);
    const int32_t shortest =
        static_cast<int32_t>(SaveNoticeOverlay::kShortestSeconds * GameTestWorld::kFramesPerSecond);
    world.Step(shortest - 3);
    EXPECT_FALSE(overlay->doneObject->GetActiveSelf());
    // The button does nothing while it saves.
    Press();
    EXPECT_TRUE(Object::IsAlive(overlay));
    world.Step(3);
    EXPECT_TRUE(overlay->doneObject->GetActiveSelf());
    EXPECT_FALSE(overlay->savingObject->GetActiveSelf());
    Press();
    EXPECT_FALSE(Object::IsAlive(overlay));
    EXPECT_EQ(nullptr, PointerPicker::GetFocus());
}

TEST_F(SaveNotices, AScreenInFrontTakesTheInput)
{
    Open();
    world.Step(GameTestWorld::kFramesPerSecond * 2);
    ASSERT_TRUE(overlay->doneObject->GetActiveSelf());
    GameObject* front = pravix::NewObject<GameObject>(Str("Front"));
    PointerPicker::PushFocus(front);
    PointerPicker::FocusClaimed = false;
    Press();
    EXPECT_TRUE(Object::IsAlive(overlay));
    EXPECT_FALSE(PointerPicker::FocusClaimed);
    PointerPicker::RemoveFocus(front);
    Press();
    EXPECT_FALSE(Object::IsAlive(overlay));
}
} // namespace
} // namespace Game
