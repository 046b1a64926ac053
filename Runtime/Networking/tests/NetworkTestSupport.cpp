#include "Runtime/Networking/tests/NetworkTestSupport.h"

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"

namespace networktests
{
namespace
{
// The player's start-up with the object model, the transforms, the game code and this module.
class NetworkTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes are numbered once.
        static bool started = false;
        if (started)
            return;
        started = true;
        StartLinkedModules();
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new NetworkTestEnvironment);

std::vector<SentMessage> s_Sent;
const NetworkManager* s_Current = nullptr;

void Record(const MessageDef& message, int64_t argument)
{
    s_Sent.push_back({s_Current, message.name, argument});
}
} // namespace

MessageLog::MessageLog()
{
    s_Sent.clear();
    NetworkManager::SetMessageSender(&Record);
}

MessageLog::~MessageLog()
{
    NetworkManager::SetMessageSender(nullptr);
    s_Sent.clear();
}

void MessageLog::SetCurrent(const NetworkManager* manager)
{
    s_Current = manager;
}

std::vector<SentMessage> MessageLog::For(const NetworkManager* manager, const char* name) const
{
    std::vector<SentMessage> found;
    for (const SentMessage& message : s_Sent)
        if (message.manager == manager && message.name == name)
            found.push_back(message);
    return found;
}

bool PumpUntil(std::initializer_list<NetworkManager*> managers, const std::function<bool()>& condition, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do
    {
        Object* table = GameManagerByIndex(kNetworkManager);
        for (NetworkManager* manager : managers)
        {
            MessageLog::SetCurrent(manager);
            // The views of each peer find their own manager while it updates.
            if (table != nullptr)
                SetGameManagerByIndex(kNetworkManager, manager);
            manager->NetworkUpdate();
        }
        if (table != nullptr)
            SetGameManagerByIndex(kNetworkManager, table);
        MessageLog::SetCurrent(nullptr);
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}
} // namespace networktests
