#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/PressStateRelay.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"

namespace Game
{
// Notes each relayed state and number.
class RelayListener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RelayListener, TessalyEngine::PravixBehaviour)
public:
    RelayListener() = default;

    PRAVIX_MESSAGE(void, OnRelay, RelayPayload payload)
    {
        Received().push_back(std::string(payload.GetState() ? "true " : "false ") + std::to_string(payload.value));
    }

    static std::vector<std::string>& Received()
    {
        static std::vector<std::string> received;
        return received;
    }
};
} // namespace Game

GAME_CLASS(RelayListener, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

class Relay : public testing::Test
{
protected:
    Relay()
    {
        RelayListener::Received().clear();
        MessageButton::requiredTarget = nullptr;
        pravix::NewObject<GameObject>(Str("Lamp"))->AddComponent<RelayListener>();
    }

    PressStateRelay* MakeRelay(const char* targetName)
    {
        PressStateRelay* relay = pravix::NewObject<GameObject>(Str("Switch"))->AddComponent<PressStateRelay>();
        relay->relayTargetName = Str(targetName);
        relay->relayMessage = Str("OnRelay");
        relay->relayValue = 7;
        world.Step();
        return relay;
    }

    GameTestWorld world;
    LogCapture log;
};

TEST_F(Relay, APressAndAReleaseInOneFrameArriveNextFrameAsTwoMessagesTrueFirst)
{
    PressStateRelay* relay = MakeRelay("Lamp");
    EXPECT_EQ(9, relay->soundKind) << "a relay plays no click sound";
    relay->OnPress(true);
    relay->OnPress(false);
    EXPECT_EQ(relay, MessageButton::requiredTarget.Get());
    EXPECT_TRUE(RelayListener::Received().empty()) << "the relay waits a frame";
    world.Step();
    EXPECT_EQ((std::vector<std::string>{"true 7", "false 7"}), RelayListener::Received());
}

TEST_F(Relay, ADisabledRelayOrAMissingTargetSendsNothingAndReportsNothing)
{
    PressStateRelay* off = MakeRelay("Lamp");
    off->relayEnabled = false;
    off->OnPress(true);
    world.Step(2);
    EXPECT_TRUE(RelayListener::Received().empty());
    EXPECT_EQ(nullptr, MessageButton::requiredTarget.Get()) << "a disabled relay is not the current button";

    PressStateRelay* lost = MakeRelay("Nobody");
    lost->OnPress(true);
    world.Step(2);
    EXPECT_TRUE(RelayListener::Received().empty());
    EXPECT_TRUE(log.Entries().empty());

    PressStateRelay* gone = MakeRelay("Lamp");
    pravix::Ref<GameObject> lamp = gone->relayTarget;
    GameObject::DestroyImmediate(lamp);
    gone->OnPress(false);
    world.Step(2);
    EXPECT_TRUE(log.Entries().empty()) << "a destroyed target is skipped";
}

TEST_F(Relay, TheSecondTargetIsTheParentBeforeItsOwnObjectAndStaysOnceFound)
{
    GameObject* parent = pravix::NewObject<GameObject>(Str("Panel"));
    parent->AddComponent<RelayListener>();
    GameObject* child = pravix::NewObject<GameObject>(Str("Knob"));
    child->GetTransform()->SetParent(parent->GetTransform());
    PressStateRelay* relay = child->AddComponent<PressStateRelay>();
    relay->useParent = true;
    relay->useSelf = true;
    world.Step();
    EXPECT_EQ(parent, relay->relayTarget.Get());

    PressStateRelay* self = MakeRelay("Lamp");
    self->useSelf = true;
    self->Start();
    EXPECT_EQ("Lamp", self->relayTarget->GetName()->ToUTF8()) << "a found target is kept";
}
} // namespace
} // namespace Game
