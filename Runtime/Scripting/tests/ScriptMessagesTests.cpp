#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageDef.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptMessages.h"
#include "Runtime/Scripting/tests/TestScripts.h"
#include "Runtime/Scripting/tests/support/ScriptComponentTestSupport.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace Game
{
// Writes what each of its methods received; "-" when nothing was called.
class Receiver : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Receiver, fakeapi::PravixBehaviour)
public:
    Receiver() {}
    void TakeInt(int32_t value) { s_Received = "int " + std::to_string(value); }
    void TakeDouble(double value) { s_Received = "double " + std::to_string(value); }
    void TakeNothing() { s_Received = "nothing"; }
    void TakeTwo(int32_t, int32_t) { s_Received = "two"; }
    void Fail() { pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("receiver broke"))); }
    void DestroySelf();
    void OnLevelWasLoaded(int32_t level) { s_Received = "level " + std::to_string(level); }
    void OnWillRenderObject() { s_Received = "will render"; }
    static std::string s_Received;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::Receiver, fakeapi::PravixBehaviour, "Game.dll", "Game", "Receiver")
{
    c.Method("TakeInt", &Game::Receiver::TakeInt);
    c.Method("TakeDouble", &Game::Receiver::TakeDouble);
    c.Method("TakeNothing", &Game::Receiver::TakeNothing);
    c.Method("TakeTwo", &Game::Receiver::TakeTwo);
    c.Method("Fail", &Game::Receiver::Fail);
    c.Method("DestroySelf", &Game::Receiver::DestroySelf);
    c.Method("OnLevelWasLoaded", &Game::Receiver::OnLevelWasLoaded);
    c.Method("OnWillRenderObject", &Game::Receiver::OnWillRenderObject);
}

std::string Game::Receiver::s_Received;

void Game::Receiver::DestroySelf()
{
    s_Received += "destroyed;";
    ::Object* native = ManagedObjectGetNative(this);
    DestroyObjectChecked(static_cast<::PravixBehaviour*>(native)->GetGameObjectPtr(), false);
}

namespace
{
class ScriptMessages : public ScriptComponentTest
{
protected:
    PravixBehaviour& AddReceiver(GameObject& gameObject)
    {
        if (m_Script == nullptr)
            m_Script = &NewScript("Game", "Receiver");
        PravixBehaviour& behaviour = AddBehaviour(gameObject);
        behaviour.SetScript(m_Script->GetInstanceID(), nullptr);
        return behaviour;
    }

    PravixScript* m_Script = nullptr;
};

TEST_F(ScriptMessages, SendMessageConvertsItsOneArgumentForTheReceivingMethod)
{
    GameObject& gameObject = NewGameObject("Target");
    AddReceiver(gameObject);
    pravix::Object* onePointFive = pravix::BoxValue(1.5f);
    struct Case
    {
        const char* method;
        pravix::Object* argument;
        int32_t options;
        bool received;
        const char* call;
        const char* error;
    };
    constexpr int32_t kRequireReceiver = 0;
    constexpr int32_t kDontRequireReceiver = 1;
    const Case cases[] = {
        {"TakeInt", onePointFive, kRequireReceiver, true, "int 1", nullptr},
        {"TakeDouble", onePointFive, kRequireReceiver, true, "double 1.500000", nullptr},
        {"TakeNothing", onePointFive, kRequireReceiver, true, "nothing", nullptr},
        {"TakeNothing", nullptr, kRequireReceiver, true, "nothing", nullptr},
        {"TakeInt", nullptr, kRequireReceiver, true, "-",
         "Failed to call function TakeInt of class Receiver\nCalling function TakeInt with no parameters but the "
         "function requires 1."},
        {"TakeTwo", onePointFive, kRequireReceiver, true, "-",
         "Failed to call function TakeTwo of class Receiver\nCalling function TakeTwo with 1 parameter but the "
         "function requires 2."},
        {"Missing", onePointFive, kRequireReceiver, false, "-", nullptr},
        {"Missing", onePointFive, kDontRequireReceiver, false, "-", nullptr},
    };
    for (const Case& c : cases)
    {
        if (c.error != nullptr)
            ExpectLoggedLine(c.error);
        LogCapture log;
        Game::Receiver::s_Received = "-";
        EXPECT_EQ(c.received, SendMessageToGameObject(gameObject, c.method, c.argument, c.options)) << c.method;
        EXPECT_EQ(c.call, Game::Receiver::s_Received) << c.method;
        if (c.error != nullptr)
            EXPECT_EQ(1, log.Count(c.error)) << c.method;
        else
            EXPECT_TRUE(log.Entries().empty()) << c.method << ": nothing is reported";
    }
}

TEST_F(ScriptMessages, EveryReceiverOfTheObjectGetsItUntilOneDestroysTheObject)
{
    GameObject& gameObject = NewGameObject("Target");
    AddReceiver(gameObject);
    AddReceiver(gameObject);
    ExpectLoggedLine("InvalidOperationException: receiver broke");
    LogCapture log;
    Game::Receiver::s_Received.clear();
    EXPECT_TRUE(SendMessageToGameObject(gameObject, "Fail", nullptr, 0));
    EXPECT_EQ(2, static_cast<int>(log.Entries().size())) << "each receiver's exception is logged and the send goes on";

    const int32_t id = gameObject.GetInstanceID();
    EXPECT_TRUE(SendMessageToGameObject(gameObject, "DestroySelf", nullptr, 0));
    EXPECT_EQ("destroyed;", Game::Receiver::s_Received) << "the second receiver went with the object";
    EXPECT_EQ(nullptr, InstanceIDToObjectThreadSafe(id, 0));
}

TEST_F(ScriptMessages, EngineMessagesReachScriptsThroughTheirSlotsButNotAllOfThemWhenDisabled)
{
    PravixBehaviour& behaviour = AddReceiver(NewGameObject("Target"));
    const MessageRegistry& messages = GetMessageRegistry();
    const int32_t levelLoaded = messages.MessageIDFromName("OnLevelWasLoaded");
    const int32_t willRender = messages.MessageIDFromName("OnWillRenderObject");
    ASSERT_TRUE(CanHandleScriptMessage(&behaviour, levelLoaded, nullptr));
    EXPECT_FALSE(CanHandleScriptMessage(&behaviour, messages.MessageIDFromName("OnBecameVisible"), nullptr));

    MessageData level;
    level.type = FindTypeByName("int");
    level.value = 3;
    behaviour.SetEnabled(false);
    Game::Receiver::s_Received = "-";
    HandleScriptMessage(&behaviour, levelLoaded, &level);
    EXPECT_EQ("level 3", Game::Receiver::s_Received) << "delivered to a disabled behaviour too";
    Game::Receiver::s_Received = "-";
    HandleScriptMessage(&behaviour, willRender, nullptr);
    EXPECT_EQ("-", Game::Receiver::s_Received) << "not for disabled behaviours";
    behaviour.SetEnabled(true);
    HandleScriptMessage(&behaviour, willRender, nullptr);
    EXPECT_EQ("will render", Game::Receiver::s_Received);
}

TEST_F(ScriptMessages, AnInactiveObjectIsSentNothing)
{
    GameObject& gameObject = NewGameObject("Target");
    AddReceiver(gameObject);
    gameObject.SetActive(false);
    Game::Receiver::s_Received = "-";
    LogCapture log;
    EXPECT_FALSE(SendMessageToGameObject(gameObject, "TakeNothing", nullptr, 0));
    EXPECT_EQ("-", Game::Receiver::s_Received);
    EXPECT_TRUE(log.Entries().empty());
}
} // namespace

namespace
{
TEST_F(ScriptMessages, TheSupportedMessageMaskNamesTheEngineMessagesTheScriptHandles)
{
    PravixScript& script = NewScript("Game", "Mover");
    GameObject& gameObject = NewGameObject("Mover");
    PravixBehaviour& behaviour = AddBehaviour(gameObject);
    EXPECT_EQ(0, behaviour.GetSupportedMessageMask()) << "no managed instance";
    behaviour.SetScript(script.GetInstanceID(), nullptr);
    EXPECT_EQ(0x2, behaviour.GetSupportedMessageMask()) << "OnCollisionEnter";
    gameObject.UpdateSupportedMessages();
    EXPECT_EQ(0x2, gameObject.GetSupportedMessages() & 0x2);
}
} // namespace
