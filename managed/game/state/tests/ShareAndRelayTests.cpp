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
#include "managed/game/state/MessageRelay.h"
#include "managed/game/state/ScreenshotUploader.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// Keeps what the relays send it.
class RelayTarget : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RelayTarget, TessalyEngine::PravixBehaviour)
public:
    RelayTarget() = default;

    PRAVIX_MESSAGE(void, Lit, pravix::Object* argument) { Received().push_back("Lit " + Text(argument)); }
    PRAVIX_MESSAGE(void, Dimmed, pravix::Object* argument) { Received().push_back("Dimmed " + Text(argument)); }

    static std::string Text(pravix::Object* argument) { return argument->ToString()->ToUTF8(); }
    static std::vector<std::string>& Received()
    {
        static std::vector<std::string> received;
        return received;
    }
};
} // namespace Game

GAME_CLASS(RelayTarget, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using pravix::Str;

// Downloads finish on their own thread: up to ten seconds of frames.
constexpr int32_t kDownloadFrames = 2000;
constexpr std::chrono::milliseconds kFramePause(5);
using TessalyEngine::GameObject;

class ShareAndRelay : public ::testing::Test
{
protected:
    ShareAndRelay() { RelayTarget::Received().clear(); }
    ~ShareAndRelay() override
    {
        ScreenshotUploader::openInstance = nullptr;
        ScreenshotUploader::capturedScreen = nullptr;
    }

    ScreenshotUploader* SharePanel()
    {
        GameObject* object = pravix::NewObject<GameObject>(Str("Share Panel"));
        object->SetActive(false);
        auto* panel = object->AddComponent<ScreenshotUploader>();
        panel->statusLabel = object->AddComponent<UILabel>();
        panel->firstInput = pravix::NewObject<GameObject>(Str("First"))->AddComponent<UIInput>();
        panel->secondInput = pravix::NewObject<GameObject>(Str("Second"))->AddComponent<UIInput>();
        panel->firstInput->SetValue(Str("Stuck"));
        panel->secondInput->SetValue(Str("On the bridge"));
        panel->sendButton = pravix::NewObject<GameObject>(Str("Send"));
        object->SetActive(true);
        return panel;
    }

    static std::vector<std::string> Fields(TessalyEngine::WWWForm* form)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < form->m_FieldNames->Count(); i++)
            names.push_back((*form->m_FieldNames)[i]->ToUTF8());
        return names;
    }

    GameTestWorld world;
    LogCapture log;
};

TEST_F(ShareAndRelay, TheShareFormCarriesTheScreenOnlyWhenOneWasCaptured)
{
    ScreenshotUploader* panel = SharePanel();
    EXPECT_EQ(ScreenshotUploader::openInstance.Get(), panel->GetGameObject());
    EXPECT_EQ(Fields(panel->BuildForm()),
              (std::vector<std::string>{"subject", "message", "log", "platform", "version"}));
    auto* screen = pravix::NewObject<TessalyEngine::Texture2D>(2, 2);
    ScreenshotUploader::capturedScreen = screen;
    EXPECT_EQ(Fields(panel->BuildForm()),
              (std::vector<std::string>{"subject", "message", "screenshot", "log", "platform", "version"}));
}

TEST_F(ShareAndRelay, AFailedUploadLeavesItsErrorAndThePanelOpenWithoutItsButton)
{
    ScreenshotUploader* panel = SharePanel();
    // Nothing listens on the first port.
    panel->uploadAddress = Str("http://127.0.0.1:1/share");
    panel->Send();
    EXPECT_FALSE(panel->sendButton->GetActiveSelf());
    const std::string prefix = ScreenshotUploader::ErrorPrefix()->ToUTF8();
    ASSERT_TRUE(world.StepUntil([&] { return panel->statusLabel->GetText()->ToUTF8().rfind(prefix, 0) == 0; },
                                kDownloadFrames, kFramePause))
        << panel->statusLabel->GetText()->ToUTF8();
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(panel));
    EXPECT_EQ(ScreenshotUploader::openInstance.Get(), panel->GetGameObject());
    panel->Close();
    EXPECT_EQ(ScreenshotUploader::openInstance.Get(), nullptr);
}

TEST_F(ShareAndRelay, ARelaySendsItsTextOrElseItsNumberTheFrameAfterTheToggle)
{
    struct Case
    {
        const char* text;
        float number;
        bool on;
        std::string received;
    };
    for (const Case& c :
         {Case{"", 0.0f, true, "Lit 0"}, Case{"", 2.5f, false, "Dimmed 2.5"}, Case{"warm", 2.5f, true, "Lit warm"}})
    {
        RelayTarget::Received().clear();
        GameObject* parent = pravix::NewObject<GameObject>(Str("Lamp"));
        parent->AddComponent<RelayTarget>();
        GameObject* child = pravix::NewObject<GameObject>(Str("Switch"));
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        MessageRelay* relay = child->AddComponent<MessageRelay>();
        relay->useParent = true;
        relay->onMessage = Str("Lit");
        relay->offMessage = Str("Dimmed");
        relay->textArgument = Str(c.text);
        relay->numberArgument = c.number;
        world.Step();
        relay->OnToggle(c.on);
        EXPECT_TRUE(RelayTarget::Received().empty()) << "not in the frame of the toggle";
        world.Step();
        EXPECT_EQ(RelayTarget::Received(), (std::vector<std::string>{c.received}));
    }
}

TEST_F(ShareAndRelay, ARelayWithoutItsMessageSendsNothingAndOneWithoutItsTargetSaysSo)
{
    ExpectLoggedLine("MessageRelay: no target named Nowhere");
    MessageRelay* silent = pravix::NewObject<GameObject>(Str("Silent"))->AddComponent<MessageRelay>();
    silent->useSelf = true;
    world.Step();
    silent->OnToggle(false);
    world.Step(2);
    EXPECT_EQ(log.Count(MessageRelay::OffSentText()->ToUTF8()), 0);

    MessageRelay* lost = pravix::NewObject<GameObject>(Str("Lost"))->AddComponent<MessageRelay>();
    lost->targetName = Str("Nowhere");
    lost->onMessage = Str("Lit");
    world.Step();
    lost->OnToggle(true);
    world.Step();
    EXPECT_TRUE(log.Contains(MessageRelay::MissingTargetText()->ToUTF8() + "Nowhere"));
    EXPECT_TRUE(RelayTarget::Received().empty());
}
} // namespace
} // namespace Game
