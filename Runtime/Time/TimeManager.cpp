#include "Runtime/Time/TimeManager.h"

#include <algorithm>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/GameCode/GameTimeService.h"

namespace timemanagerdetail
{
// A small share of each new delta: smooth enough to hide one slow frame, quick enough to follow a
// lasting change of the frame rate.
constexpr float kSmoothingWeight = 0.2f;
constexpr float kSmallestInvertibleDelta = 1e-5f;

// The delayed-call scheduler reads the clocks of whichever time manager is loaded.
class TimeManagerClocks : public GameTimeService
{
public:
    double GetCurrentTime() override
    {
        const TimeManager* time = GetTimeManager();
        return time != nullptr ? time->GetCurrentTime() : 0.0;
    }
    double GetFrameTime() override
    {
        const TimeManager* time = GetTimeManager();
        return time != nullptr ? time->GetFrameTime() : 0.0;
    }
    double GetFixedTime() override
    {
        const TimeManager* time = GetTimeManager();
        return time != nullptr ? time->GetFixedTime() : 0.0;
    }
    int32_t GetFrameCount() override
    {
        const TimeManager* time = GetTimeManager();
        return time != nullptr ? time->GetFrameCount() : 0;
    }
    float GetInvDeltaTime() override
    {
        const TimeManager* time = GetTimeManager();
        return time != nullptr ? time->GetInvDeltaTime() : 0.0f;
    }
};

TimeManagerClocks s_Clocks;

void RegisterClocks()
{
    SetGameTimeService(&s_Clocks);
}

void UnregisterClocks()
{
    if (GetGameTimeService() == &s_Clocks)
        SetGameTimeService(nullptr);
}
} // namespace timemanagerdetail

ClassTypeRecord TimeManager::s_TypeRecord;

void TimeManager::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<TimeManager>(&GlobalGameManager::s_TypeRecord, kClassID, "TimeManager", "", false);
    registration.staticInitialize = &timemanagerdetail::RegisterClocks;
    registration.staticCleanup = &timemanagerdetail::UnregisterClocks;
    GetTypeRegistry().RegisterClass(registration);
}

TimeManager::TimeManager(MemLabel label, ObjectCreationMode creationMode) : GlobalGameManager(label, creationMode)
{
    m_RealTimeAtStartup = RealTimeNow();
    m_LastRealTime = m_RealTimeAtStartup;
}

void TimeManager::ResetToDefaults()
{
    m_FixedDeltaTime = 0.02f;
    m_MaximumDeltaTime = 1.0f / 3.0f;
    m_TimeScale = 1.0f;
    m_MaximumParticleDeltaTime = 0.03f;
}

template <class TransferFunction> void TimeManager::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_FixedDeltaTime, "Fixed Timestep");
    transfer.Transfer(m_MaximumDeltaTime, "Maximum Allowed Timestep");
    transfer.Transfer(m_TimeScale, "m_TimeScale");
    transfer.Transfer(m_MaximumParticleDeltaTime, "Maximum Particle Timestep");
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(TimeManager)

void TimeManager::SetRealTimeClock(RealTimeClock clock)
{
    // Real time since start-up is read on one clock: a start-up reading of the clock replaced would put the
    // machine's uptime into every later reading (a fixed display clock counts from 0), so the new clock's
    // present becomes the start.
    m_Clock = clock;
    m_RealTimeAtStartup = RealTimeNow();
    m_LastRealTime = m_RealTimeAtStartup;
}

double TimeManager::RealTimeNow() const
{
    return m_Clock != nullptr ? m_Clock() : MonotonicTimeSeconds();
}

double TimeManager::GetRealtimeSinceStartup() const
{
    return RealTimeNow() - m_RealTimeAtStartup;
}

void TimeManager::ResetTime()
{
    m_CurrentTime = 0.0;
    m_FixedTime = 0.0;
    m_UnscaledTime = 0.0;
    m_UnscaledDeltaTime = 0.0;
    m_LevelLoadOffset = 0.0;
    m_DeltaTime = 0.0f;
    m_SmoothDeltaTime = 0.0f;
    m_FirstFrameAfterReset = true;
    m_FirstFixedStepAfterReset = true;
    m_IsUsingFixedTime = false;
    m_PauseStateChanged = false;
    m_LastRealTime = RealTimeNow();
}

void TimeManager::Update()
{
    const double now = RealTimeNow();
    m_FrameCount++;
    m_IsUsingFixedTime = false;
    if (m_FirstFrameAfterReset)
    {
        m_FirstFrameAfterReset = false;
        m_PauseStateChanged = false;
        m_LastRealTime = now;
        m_DeltaTime = 0.0f;
        m_UnscaledDeltaTime = 0.0;
        return;
    }

    double unscaled;
    if (m_PauseStateChanged)
    {
        // The real time spent paused is no game time.
        m_PauseStateChanged = false;
        unscaled = kPauseChangeDeltaTime;
    }
    else
    {
        unscaled = std::min(std::max(now - m_LastRealTime, 0.0), static_cast<double>(m_MaximumDeltaTime));
    }
    m_LastRealTime = now;

    m_UnscaledDeltaTime = unscaled;
    m_UnscaledTime += unscaled;
    const double scaled = unscaled * m_TimeScale;
    m_DeltaTime = static_cast<float>(scaled);
    m_CurrentTime += scaled;
    using timemanagerdetail::kSmoothingWeight;
    m_SmoothDeltaTime = m_SmoothDeltaTime == 0.0f
                            ? m_DeltaTime
                            : m_SmoothDeltaTime * (1.0f - kSmoothingWeight) + m_DeltaTime * kSmoothingWeight;
}

bool TimeManager::IsFixedStepDue() const
{
    if (m_FirstFixedStepAfterReset)
        return true;
    // A zero or negative delta could never catch up with the frame; no fixed step is due then.
    const double delta = m_FixedDeltaTime;
    return delta > 0.0 && m_FixedTime + delta <= m_CurrentTime;
}

bool TimeManager::StepFixedTime()
{
    if (!IsFixedStepDue())
    {
        m_IsUsingFixedTime = false;
        return false;
    }
    if (m_FirstFixedStepAfterReset)
        m_FirstFixedStepAfterReset = false;
    else
        m_FixedTime += m_FixedDeltaTime;
    m_IsUsingFixedTime = true;
    return true;
}

float TimeManager::GetInvDeltaTime() const
{
    const float delta = GetDeltaTime();
    return delta > timemanagerdetail::kSmallestInvertibleDelta ? 1.0f / delta : 1.0f;
}

void TimeManager::SetTimeScale(float scale)
{
    if (!(scale >= 0.0f && scale <= 100.0f))
    {
        ErrorString("Time.timeScale is out of range. Needs to be between 0 and 100.");
        return;
    }
    m_TimeScale = scale;
}

void TimeManager::SetFixedDeltaTime(float seconds)
{
    m_FixedDeltaTime = seconds;
}

void TimeManager::SetMaximumDeltaTime(float seconds)
{
    m_MaximumDeltaTime = seconds;
}

TimeManager* GetTimeManager()
{
    return static_cast<TimeManager*>(GameManagerByIndex(kTimeManager));
}
