#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/ClassBuilder.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/WebRequest/ScriptDownloadHandler.h"
#include "Runtime/WebRequest/WebRequestLoopSteps.h"
#include "Runtime/WebRequest/WebRequestObject.h"

namespace scriptdownloadtest
{
// A script handler that records what it was handed and refuses on demand.
class Receiver : public pravix::Object
{
    PRAVIX_OBJECT(Receiver, pravix::Object)
public:
    Receiver() = default;
    bool ReceiveData(pravix::Object* array, int32_t length)
    {
        s_Deliveries.emplace_back(static_cast<const char*>(ManagedArrayElementAddress(array, 0, 1)), length);
        s_ArrayLengths.push_back(ManagedArrayLength(array));
        return s_AcceptData;
    }
    bool ReceiveContentLength(int32_t length)
    {
        s_ContentLengths.push_back(length);
        return s_AcceptLength;
    }

    static std::vector<std::string> s_Deliveries;
    static std::vector<int32_t> s_ArrayLengths;
    static std::vector<int32_t> s_ContentLengths;
    static bool s_AcceptData;
    static bool s_AcceptLength;
};
std::vector<std::string> Receiver::s_Deliveries;
std::vector<int32_t> Receiver::s_ArrayLengths;
std::vector<int32_t> Receiver::s_ContentLengths;
bool Receiver::s_AcceptData = true;
bool Receiver::s_AcceptLength = true;
} // namespace scriptdownloadtest

PRAVIX_DEFINE_CLASS(scriptdownloadtest::Receiver, pravix::Object, "Game.dll", "ScriptDownloadTest", "Receiver")
{
    c.Method("ReceiveData", &scriptdownloadtest::Receiver::ReceiveData);
    c.Method("ReceiveContentLength", &scriptdownloadtest::Receiver::ReceiveContentLength);
}

namespace
{
using scriptdownloadtest::Receiver;

class ScriptDownloadHandlerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Receiver::s_Deliveries.clear();
        Receiver::s_ArrayLengths.clear();
        Receiver::s_ContentLengths.clear();
        Receiver::s_AcceptData = true;
        Receiver::s_AcceptLength = true;
        receiver = ManagedObjectNew(Receiver::StaticClass());
        ManagedObjectRunConstructor(receiver);
    }

    ScriptDownloadHandler* Listed(uint32_t ringCapacity, ManagedObjectPtr preallocated = nullptr)
    {
        ScriptDownloadHandler* handler =
            NewWebRequestObject<ScriptDownloadHandler>(receiver, ringCapacity, preallocated);
        AddScriptDownloadHandler(handler);
        return handler;
    }

    void Append(ScriptDownloadHandler* handler, const std::string& text)
    {
        EXPECT_EQ(handler->AppendReceivedBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                  text.size());
    }

    ManagedObjectPtr receiver = nullptr;
};

TEST_F(ScriptDownloadHandlerTest, ADeliveryAcrossTheRingsEndArrivesAsTwo)
{
    ScriptDownloadHandler* handler = Listed(8);
    Append(handler, "abcdef");
    WebRequestUpdateStep();
    Append(handler, "ghijkl");
    WebRequestUpdateStep();
    EXPECT_EQ(Receiver::s_Deliveries, (std::vector<std::string>{"abcdef", "gh", "ijkl"}));
    EXPECT_EQ(handler->GetReceivedCount(), 12u);
    EXPECT_TRUE(IsScriptDownloadHandlerListed(handler));

    handler->MarkDone();
    WebRequestUpdateStep();
    EXPECT_EQ(Receiver::s_Deliveries.size(), 3u);
    handler->Stop();
    WebRequestUpdateStep();
    EXPECT_FALSE(IsScriptDownloadHandlerListed(handler));
    handler->Release();
}

TEST_F(ScriptDownloadHandlerTest, ARefusedDeliveryLeavesTheListWithTheRestUndelivered)
{
    ScriptDownloadHandler* handler = Listed(8);
    Append(handler, "abcdef");
    WebRequestUpdateStep();
    Append(handler, "ghijkl");
    Receiver::s_AcceptData = false;
    WebRequestUpdateStep();
    EXPECT_EQ(Receiver::s_Deliveries, (std::vector<std::string>{"abcdef", "gh"}));
    EXPECT_FALSE(IsScriptDownloadHandlerListed(handler));
    // The producer stops waiting for room once the consumer has given up.
    EXPECT_LT(handler->AppendReceivedBytes(reinterpret_cast<const uint8_t*>("0123456789"), 10), 10u);
    handler->Release();
}

TEST_F(ScriptDownloadHandlerTest, TheContentLengthGoesFirstAndARefusalEndsThePump)
{
    ScriptDownloadHandler* handler = Listed(16);
    handler->ReserveForContentLength(300);
    handler->ReserveForContentLength(300);
    Append(handler, "xy");
    WebRequestUpdateStep();
    EXPECT_EQ(Receiver::s_ContentLengths, (std::vector<int32_t>{300}));
    EXPECT_EQ(Receiver::s_Deliveries, (std::vector<std::string>{"xy"}));

    Receiver::s_AcceptLength = false;
    handler->ReserveForContentLength(400);
    Append(handler, "z");
    WebRequestUpdateStep();
    EXPECT_EQ(Receiver::s_ContentLengths, (std::vector<int32_t>{300, 400}));
    EXPECT_EQ(Receiver::s_Deliveries.size(), 1u);
    EXPECT_FALSE(IsScriptDownloadHandlerListed(handler));
    handler->Release();
}

TEST_F(ScriptDownloadHandlerTest, APreallocatedArrayIsReusedAtMostItsLengthAtATime)
{
    ManagedObjectPtr array = NewManagedArray(ManagedClassFromName(ManagedCorlibImage(), "System", "Byte"), 1, 4);
    ScriptDownloadHandler* handler = Listed(16, array);
    Append(handler, "0123456789");
    WebRequestUpdateStep();
    EXPECT_EQ(Receiver::s_Deliveries, (std::vector<std::string>{"0123", "4567", "89"}));
    EXPECT_EQ(Receiver::s_ArrayLengths, (std::vector<int32_t>{4, 4, 4}));
    handler->Stop();
    WebRequestUpdateStep();
    handler->Release();
}
} // namespace
