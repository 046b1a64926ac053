#include "Runtime/CloudServices/SessionEventStore.h"

#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/CloudServices/ICloudJobScheduler.h"
#include "Runtime/CloudServices/IDataProducerListener.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
uint64_t ArmToken(const SessionContainer& container)
{
    return (uint64_t(container.GetCreationTime()) << 32) | container.GetIndex();
}
} // namespace

bool SessionEventStore::Init(const char* archiveFolder, ICloudJobScheduler* scheduler)
{
    if (m_State.load() != kNotInitialized)
        return false;
    m_Scheduler = scheduler;
    m_Current.store(kNoContainer);
    for (uint32_t i = 0; i < kContainerCount; i++)
        m_Containers[i].Init(this, static_cast<uint16_t>(i), archiveFolder);
    m_State.store(kStopped);
    return true;
}

bool SessionEventStore::Start(const EngineString& header, int32_t maximumPerContainer, int32_t timeLimitSeconds)
{
    const uint32_t state = m_State.load();
    if (state == kNotInitialized)
        return false;
    if (state == kRunning)
        return true;
    {
        ScopedMutexLock lock(m_HeaderMutex);
        m_Header = header;
    }
    m_MaximumPerContainer.store(maximumPerContainer);
    m_TimeLimit.store(timeLimitSeconds);
    m_TimerActive.store(0);
    m_ArmedToken.store(0);
    m_SeenToken = 0;
    m_State.store(kRunning);
    return true;
}

bool SessionEventStore::Pause(bool flush)
{
    if (m_State.load() != kRunning)
        return false;
    m_State.store(kPaused);
    if (flush)
        m_Scheduler->Schedule(FlushCurrentJob, this);
    return true;
}

bool SessionEventStore::Stop()
{
    if (!IsActive())
        return false;
    m_State.store(kStopped);
    m_TimerActive.store(0);
    // Behind every add job already queued, so the open session closes after its last record
    // whatever the add jobs saw of the state change. Without a worker nothing else touches the
    // containers and the close runs here.
    if (!m_Scheduler->Schedule(FlushCurrentJob, this))
        FlushCurrent();
    return true;
}

bool SessionEventStore::QueueEvent(CloudEventRecord& record)
{
    if (!IsActive())
        return false;
    m_PendingAdds.fetch_add(1);
    record.owner = this;
    record.Retain();
    if (m_Scheduler->Schedule(AddEventJob, &record))
        return true;
    record.Release();
    m_PendingAdds.fetch_sub(1);
    return false;
}

bool SessionEventStore::Flush()
{
    if (m_State.load() == kNotInitialized)
        return false;
    return m_Scheduler->Schedule(FlushCurrentJob, this);
}

void SessionEventStore::Tick()
{
    if (m_State.load() != kRunning || m_TimerActive.load() == 0)
        return;
    const int32_t now = static_cast<int32_t>(NowSeconds());
    const uint64_t armed = m_ArmedToken.load();
    if (armed != m_SeenToken)
    {
        m_SeenToken = armed;
        m_SeenTime = now;
    }
    if (now - m_SeenTime < m_TimeLimit.load())
        return;
    m_TimerActive.store(0);
    const uint32_t index = static_cast<uint32_t>(m_SeenToken & 0xffff);
    if (index >= kContainerCount)
        return;
    SessionContainer& container = m_Containers[index];
    container.flushRequested.store(true);
    m_Scheduler->Schedule(TimedCloseJob, &container);
}

void SessionEventStore::AddEventJob(void* data)
{
    CloudEventRecord* record = static_cast<CloudEventRecord*>(data);
    SessionEventStore* store = record->owner;
    store->AddEvent(*record);
    record->Release();
    store->m_PendingAdds.fetch_sub(1);
}

void SessionEventStore::FlushCurrentJob(void* data)
{
    static_cast<SessionEventStore*>(data)->FlushCurrent();
}

void SessionEventStore::TimedCloseJob(void* data)
{
    SessionContainer* container = static_cast<SessionContainer*>(data);
    SessionEventStore* store = container->GetOwner();
    if (container->armed.load() && container->flushRequested.load() && store->IsActive())
        store->CloseContainer(*container);
}

void SessionEventStore::FlushCurrent()
{
    const uint32_t current = m_Current.load();
    if (current == kNoContainer)
        return;
    m_TimerActive.store(0);
    CloseContainer(m_Containers[current]);
}

EngineString SessionEventStore::GroupKeyOf(const CloudEventRecord& record)
{
    if (record.kind == kCloudEventSeparateGroup)
        return EngineString(IntToString(kCloudEventSeparateGroup).c_str());
    if (record.kind == kCloudEventOwnTarget)
        return EngineString(FormatToString("%u|%s", unsigned(kCloudEventOwnTarget), record.target.c_str()).c_str());
    return EngineString();
}

SessionContainer* SessionEventStore::TakeContainer()
{
    for (uint32_t i = 0; i < kContainerCount; i++)
    {
        SessionContainer& container = m_Containers[i];
        if (container.inUse)
            continue;
        container.inUse = true;
        {
            ScopedMutexLock lock(m_HeaderMutex);
            container.SetHeader(m_Header);
        }
        m_Current.store(i);
        return &container;
    }
    return nullptr;
}

void SessionEventStore::AddEvent(CloudEventRecord& record)
{
    const EngineString key = GroupKeyOf(record);
    SessionContainer* container = nullptr;
    for (;;)
    {
        const uint32_t current = m_Current.load();
        container = current != kNoContainer ? &m_Containers[current] : TakeContainer();
        if (container == nullptr)
        {
            m_Dropped.fetch_add(1);
            return;
        }
        if (key.empty() && container->GetGroupKey().empty())
            break;
        if (container->GetRecords().empty())
        {
            container->SetGroupKey(key);
            break;
        }
        if (key == container->GetGroupKey() && record.kind != kCloudEventOwnTarget)
            break;
        CloseContainer(*container);
    }

    container->AddRecord(record);
    const size_t count = container->GetRecords().size();
    bool full = count >= static_cast<uint32_t>(m_MaximumPerContainer.load());
    if (IsActive())
    {
        if ((record.flags & kCloudEventDeliverAtOnce) != 0)
            full = true;
        else if ((record.flags & kCloudEventPersistAtOnce) != 0)
        {
            container->Save();
            if (count == 1 && m_Listener != nullptr)
                m_Listener->OnSessionOpened(*container);
        }
        if (!container->armed.load() && !full)
        {
            m_ArmedToken.store(ArmToken(*container));
            container->armed.store(true);
            container->flushRequested.store(false);
            m_TimerActive.store(1);
        }
        if (full)
            CloseContainer(*container);
        return;
    }
    if (full || m_PendingAdds.load() == 1)
        CloseContainer(*container);
}

void SessionEventStore::CloseContainer(SessionContainer& container)
{
    uint32_t index = container.GetIndex();
    m_Current.compare_exchange_strong(index, kNoContainer);
    container.armed.store(false);
    container.flushRequested.store(false);
    if (container.dirty)
        container.Save();
    if (IsActive() && m_Listener != nullptr)
        m_Listener->OnSessionClosed(container);
    if (!container.dispatching)
        container.Reset();
}
} // namespace TessalyEngine::CloudWebService
