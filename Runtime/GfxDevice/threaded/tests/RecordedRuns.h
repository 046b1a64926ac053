#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/tests/FinishesWithin.h"
#include "Runtime/GfxDevice/threaded/tests/RecordingDevice.h"

// A script run on a recording device directly and behind the threaded client, each giving the calls the
// device received, so that the two can be compared line by line.
using Calls = std::vector<std::string>;

// The dynamic buffer's frames are numbered on from run to run: each run's advances keep only their place.
inline Calls WithoutFrameNumbers(Calls calls)
{
    for (std::string& call : calls)
        if (call.rfind("AdvanceDynamicBufferFrame ", 0) == 0)
            call = "AdvanceDynamicBufferFrame";
    return calls;
}

template <class Script> Calls CallsOfDirectRun(const Script& script)
{
    TestGfxDevice::Calls().clear();
    {
        RecordingDevice device;
        script(device);
    }
    return WithoutFrameNumbers(TestGfxDevice::Calls());
}

// Up to the client's closing wait, which is not part of the run, nor is what the client's shut-down sends.
// The device is made ready by prepare before the client starts.
template <class Script>
Calls CallsBehindClient(const Script& script, uint32_t ringSize = GfxDeviceClient::kDefaultRingSize,
                        const std::function<void(RecordingDevice&)>& prepare = nullptr)
{
    TestGfxDevice::Calls().clear();
    Calls calls;
    FinishesWithin("a script behind the client",
                   [&]
                   {
                       auto* device = new RecordingDevice();
                       if (prepare)
                           prepare(*device);
                       GfxDeviceClient client(device, ringSize);
                       ASSERT_TRUE(client.IsRunning());
                       script(client);
                       client.FinishRendering();
                       calls = TestGfxDevice::Calls();
                   });
    if (!calls.empty() && calls.back() == "FinishRendering")
        calls.pop_back();
    return WithoutFrameNumbers(calls);
}

// The first call that differs names its operation and its place; the counts say whether calls went missing.
inline void ExpectSameCalls(const Calls& threaded, const Calls& direct)
{
    const auto differs = std::mismatch(threaded.begin(), threaded.end(), direct.begin(), direct.end());
    if (differs.first != threaded.end() || differs.second != direct.end())
        ADD_FAILURE() << "call " << (differs.first - threaded.begin()) << " of " << threaded.size()
                      << " behind the client: " << (differs.first != threaded.end() ? *differs.first : "(none)")
                      << "\n  of " << direct.size()
                      << " in the direct run: " << (differs.second != direct.end() ? *differs.second : "(none)");
}
