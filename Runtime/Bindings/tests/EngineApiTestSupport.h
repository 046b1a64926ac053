#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Platform/Pravix/SystemType.h"
#include "Runtime/GameCode/GameTimeService.h"

class DelayedCallManager;
class PravixManager;
class TagManager;

// The frame clock of the delayed calls: one tick per frame.
class FrameClock : public GameTimeService
{
public:
    double GetCurrentTime() override { return m_Frame; }
    double GetFrameTime() override { return m_Frame; }
    double GetFixedTime() override { return m_Frame; }
    int32_t GetFrameCount() override { return m_Frame; }
    float GetInvDeltaTime() override { return 1.0f; }
    int32_t m_Frame = 1;
};

// Managed engine API over real engine objects: a scripting manager on "TessalyEngine.dll" and
// "Game.dll", the tag manager, the delayed-call manager on a frame clock, and every internal call
// registered. What a test makes it destroys itself (game objects take their components along).
class EngineApiTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // One frame's delayed-call passes.
    void RunFrame();

    DelayedCallManager* m_DelayedCalls = nullptr;
    PravixManager* m_Scripting = nullptr;
    TagManager* m_Tags = nullptr;
    FrameClock m_Clock;
};

template <class T> pravix::RuntimeType* TypeOf()
{
    return pravix::RuntimeType::Create(T::StaticClass());
}

// What a managed call gave: its result as text, or the exception's class and message.
std::string ManagedOutcome(const std::function<std::string()>& call);
