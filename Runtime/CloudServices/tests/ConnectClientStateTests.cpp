// The connect client's state table, with handlers that only note the state they were asked to enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/iOS/UserDefaults.h"
#include "Runtime/CloudServices/BaseTessalyConnectClient.h"
#include "Runtime/CloudServices/PersistentValues.h"

namespace
{
using namespace TessalyEngine::CloudWebService;
using State = BaseTessalyConnectClient::State;

class NotingClient : public BaseTessalyConnectClient
{
public:
    NotingClient() : BaseTessalyConnectClient(m_OwnValues, m_OwnDefaults) {}

    void Force(State state, bool enabled, bool arrived, bool sessionChanged)
    {
        SetState(state);
        m_ServiceEnabled = enabled;
        m_ConfigArrived = arrived;
        m_SessionChanged = sessionChanged;
    }

    std::vector<State> entered;
    // A handler asks for another state while its own transition runs.
    bool nested = false;
    bool nestedAnswer = true;

protected:
    CloudServiceHandler* CreateServiceHandler() override { return nullptr; }
    void OnInitialize() override { Enter(kStateInitialized); }
    void OnReady(State) override { Enter(kStateReady); }
    void OnStart() override { Enter(kStateStarted); }
    void OnPause() override { Enter(kStatePaused); }
    void OnStop() override { Enter(kStateStopped); }

private:
    void Enter(State state)
    {
        entered.push_back(state);
        SetState(state);
        if (nested)
            nestedAnswer = RequestState(kStateStopped);
    }

    PersistentValues m_OwnValues;
    ios::UserDefaults m_OwnDefaults{std::string()};
};

TEST(ConnectClientStateTest, TheTableResolvesEveryRequest)
{
    constexpr State kNone = BaseTessalyConnectClient::kStateNone;
    constexpr State kInit = BaseTessalyConnectClient::kStateInitialized;
    constexpr State kReady = BaseTessalyConnectClient::kStateReady;
    constexpr State kStarted = BaseTessalyConnectClient::kStateStarted;
    constexpr State kPaused = BaseTessalyConnectClient::kStatePaused;
    constexpr State kStopped = BaseTessalyConnectClient::kStateStopped;
    struct Case
    {
        State current;
        State requested;
        bool enabled;
        bool arrived;
        bool sessionChanged;
        // kNone: refused.
        State result;
    };
    const Case cases[] = {
        {kInit, kInit, true, false, false, kNone},        {kStarted, kStarted, true, true, false, kNone},
        {kNone, kInit, true, false, false, kInit},        {kStopped, kInit, true, false, false, kInit},
        {kNone, kStarted, true, false, false, kNone},     {kStopped, kPaused, true, false, false, kNone},
        {kNone, kStopped, true, false, false, kNone},     {kInit, kPaused, true, false, false, kNone},
        {kInit, kStarted, true, false, false, kReady},    {kInit, kReady, true, false, false, kReady},
        {kInit, kStopped, true, false, false, kStopped},  {kReady, kStarted, true, false, false, kStarted},
        {kReady, kStarted, false, true, false, kPaused},  {kReady, kInit, true, false, false, kInit},
        {kReady, kPaused, true, false, false, kPaused},   {kReady, kStopped, true, false, false, kStopped},
        {kStarted, kInit, true, true, false, kInit},      {kStarted, kReady, true, true, false, kReady},
        {kStarted, kPaused, true, true, false, kPaused},  {kStarted, kStopped, true, true, false, kStopped},
        {kPaused, kStarted, true, true, false, kStarted}, {kPaused, kStarted, true, true, true, kReady},
        {kPaused, kStarted, true, false, false, kReady},  {kPaused, kInit, true, true, false, kInit},
        {kPaused, kReady, true, true, false, kReady},     {kPaused, kStopped, true, true, false, kStopped},
    };
    for (const Case& c : cases)
    {
        NotingClient client;
        client.Force(c.current, c.enabled, c.arrived, c.sessionChanged);
        const bool allowed = client.RequestState(c.requested);
        const std::string row = std::to_string(c.current) + " -> " + std::to_string(c.requested) +
                                (c.enabled ? "" : " disabled") + (c.arrived ? " arrived" : "") +
                                (c.sessionChanged ? " new session" : "");
        EXPECT_EQ(allowed, c.result != kNone) << row;
        if (c.result == kNone)
        {
            EXPECT_TRUE(client.entered.empty()) << row;
            EXPECT_EQ(client.GetState(), c.current) << row;
        }
        else
        {
            EXPECT_EQ(client.entered, std::vector<State>{c.result}) << row;
        }
    }
}

TEST(ConnectClientStateTest, ARequestFromInsideAHandlerIsRefused)
{
    NotingClient client;
    client.nested = true;
    EXPECT_TRUE(client.RequestState(BaseTessalyConnectClient::kStateInitialized));
    EXPECT_FALSE(client.nestedAnswer);
    EXPECT_EQ(client.GetState(), BaseTessalyConnectClient::kStateInitialized);
    client.nested = false;
    EXPECT_TRUE(client.RequestState(BaseTessalyConnectClient::kStateStopped));
}

TEST(ConnectClientStateTest, TheApplicationIdFallsBackToTheLocalProject)
{
    NotingClient cloud;
    cloud.Start("8c1e2d3f-0000-4000-8000-000000000001", "00112233445566778899aabbccddeeff", 0);
    EXPECT_EQ(cloud.GetApplicationId(), "8c1e2d3f-0000-4000-8000-000000000001");
    EXPECT_EQ(cloud.GetState(), BaseTessalyConnectClient::kStateInitialized);
    NotingClient local;
    local.Start("", "00112233445566778899aabbccddeeff", 0);
    EXPECT_EQ(local.GetApplicationId(), "local.00112233445566778899aabbccddeeff");
}
} // namespace
