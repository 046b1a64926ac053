#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/MessageButton.h"

namespace Game
{
// Keeps what the buttons send it, with the frame it arrived on.
class ButtonListener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ButtonListener, TessalyEngine::PravixBehaviour)
public:
    ButtonListener() = default;

    PRAVIX_MESSAGE(void, OnNumber, int32_t value) { Received().push_back(std::to_string(value)); }
    PRAVIX_MESSAGE(void, OnText, pravix::String* text) { Received().push_back("text " + text->ToUTF8()); }

    static std::vector<std::string>& Received()
    {
        static std::vector<std::string> received;
        return received;
    }
};
} // namespace Game

GAME_CLASS(ButtonListener, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

class MessageButtons : public testing::Test
{
protected:
    MessageButtons()
    {
        ButtonListener::Received().clear();
        MessageButton::requiredTarget = nullptr;
        MessageButton::pressTimer = 0;
        listener = pravix::NewObject<GameObject>(Str("Listener"));
        listener->AddComponent<ButtonListener>();
    }

    // A button sending OnNumber 5 to the listener by name, started on the next frame.
    MessageButton* MakeButton(GameObject* holder = nullptr)
    {
        if (holder == nullptr)
            holder = pravix::NewObject<GameObject>(Str("Button"));
        MessageButton* button = holder->AddComponent<MessageButton>();
        button->targetName = Str("Listener");
        button->messageName = Str("OnNumber");
        button->intArgument = 5;
        world.Step();
        return button;
    }

    static std::vector<std::string>& Received() { return ButtonListener::Received(); }

    GameTestWorld world;
    LogCapture log;
    pravix::Ref<GameObject> listener;
};

TEST_F(MessageButtons, APressSendsTheTextArgumentOrElseTheIntegerAndPlaysOnlyTheSevenClickKinds)
{
    MessageButton* button = MakeButton();
    button->OnClick();
    EXPECT_TRUE(Received().empty()) << "the press waits a frame";
    world.Step();
    button->textArgument = Str("a");
    button->messageName = Str("OnText");
    button->OnClick();
    world.Step();
    EXPECT_EQ((std::vector<std::string>{"5", "text a"}), Received());

    for (int32_t kind : {0, 1, 9, -3, 2, 8})
    {
        button->soundKind = kind;
        button->OnClick();
        world.Step();
        const bool loud = kind >= 2 && kind <= 8;
        // A played click sounds on an object named after its clip, gone a little after the clip.
        EXPECT_EQ(loud, world.Find(MessageButton::ClickSoundName(loud ? kind : 2)->ToUTF8().c_str()) != nullptr)
            << kind;
        world.Step(GameTestWorld::kFramesPerSecond);
    }
}

TEST_F(MessageButtons, TheTargetIsTheParentBeforeItselfBeforeTheNamedObjectAndAMissingOneIsLoggedPerPress)
{
    GameObject* parent = pravix::NewObject<GameObject>(Str("Parent"));
    parent->AddComponent<ButtonListener>();
    GameObject* child = pravix::NewObject<GameObject>(Str("Child"));
    child->GetTransform()->SetParent(parent->GetTransform());
    child->AddComponent<ButtonListener>();
    MessageButton* both = child->AddComponent<MessageButton>();
    both->useParent = true;
    both->useSelf = true;
    MessageButton* self = pravix::NewObject<GameObject>(Str("Self"))->AddComponent<MessageButton>();
    self->useSelf = true;
    MessageButton* lost = MakeButton();
    lost->targetName = Str("Nobody");
    lost->target = nullptr;
    world.Step();
    EXPECT_EQ(parent, both->target.Get());
    EXPECT_EQ(self->GetGameObject(), self->target.Get());

    lost->targetName = Str("Nowhere");
    ExpectLoggedLine("MessageButton: no target named Nowhere");
    lost->Start();
    for (int32_t press = 0; press < 2; press++)
    {
        lost->OnClick();
        world.Step();
    }
    EXPECT_EQ(2, log.Count("MessageButton: no target named Nowhere"));
    EXPECT_TRUE(Received().empty());
}

TEST_F(MessageButtons, AClickOnTheCurrentButtonRunsASecondRoutine)
{
    MessageButton* button = MakeButton();
    button->fireWhenCurrent = true;
    button->fireOnClick = false;
    MessageButton* other = MakeButton();
    other->OnClick();
    world.Step();
    Received().clear();
    button->OnClick();
    world.Step();
    EXPECT_TRUE(Received().empty()) << "not the current button";

    // Its own routine makes it the current button before the second test.
    button->fireOnClick = true;
    button->OnClick();
    world.Step();
    EXPECT_EQ(2u, Received().size());
    button->OnClick();
    world.Step();
    EXPECT_EQ(4u, Received().size());
}

TEST_F(MessageButtons, AHeldButtonRepeatsEveryTenthOfASecondAndAFrameUntilReleased)
{
    MessageButton* button = MakeButton();
    button->repeatWhileHeld = true;
    button->SetHeld(true);
    std::vector<int32_t> sentOn;
    for (int32_t frame = 1; frame <= 20; frame++)
    {
        world.Step();
        if (Received().size() > sentOn.size())
            sentOn.push_back(frame);
    }
    ASSERT_GE(sentOn.size(), 3u);
    EXPECT_EQ(1, sentOn[0]) << "the frame after the press";
    const int32_t gap = sentOn[1] - sentOn[0];
    EXPECT_EQ(gap, sentOn[2] - sentOn[1]);
    // 0.1 s of waiting, then the next routine's frame.
    EXPECT_GE(gap * GameTestWorld::kFrameSeconds, 0.1 + GameTestWorld::kFrameSeconds - 1e-6);
    EXPECT_LE(gap * GameTestWorld::kFrameSeconds, 0.1 + 2 * GameTestWorld::kFrameSeconds + 1e-6);

    button->SetHeld(false);
    MessageButton::pressTimer = 0.05f;
    const size_t held = Received().size();
    button->SetHeld(true);
    world.Step(2);
    EXPECT_EQ(held, Received().size()) << "current and still cooling down: nothing more starts";
    button->SetHeld(false);
    const size_t sent = Received().size();
    world.Step(20);
    EXPECT_EQ(sent, Received().size());
}
} // namespace
} // namespace Game
