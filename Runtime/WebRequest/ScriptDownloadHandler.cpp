#include "Runtime/WebRequest/ScriptDownloadHandler.h"

#include <algorithm>
#include <cstring>
#include <list>

#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/WebRequest/WebRequestLoopSteps.h"

namespace
{
uint32_t RoundUpToPowerOfTwo(uint32_t value)
{
    uint32_t capacity = 1;
    while (capacity < value)
        capacity <<= 1;
    return capacity;
}

ManagedClassHandle ByteClass()
{
    static ManagedClassHandle byteClass = FindManagedClassOrLog("mscorlib.dll", "System", "Byte");
    return byteClass;
}

std::list<ScriptDownloadHandler*>& ScriptHandlers()
{
    static std::list<ScriptDownloadHandler*> handlers;
    return handlers;
}
} // namespace

ScriptDownloadHandler::ScriptDownloadHandler(ManagedObjectPtr object, uint32_t ringCapacity,
                                             ManagedObjectPtr preallocated)
    : m_Object(ManagedGCHandleNew(object)), m_Ring(RoundUpToPowerOfTwo(std::max(ringCapacity, 1u)))
{
    if (object != nullptr)
    {
        ManagedClassHandle klass = ManagedObjectGetClass(object);
        m_ReceiveData = FindManagedMethod(klass, "ReceiveData", 2);
        m_ReceiveContentLength = FindManagedMethod(klass, "ReceiveContentLength", 1);
    }
    if (preallocated != nullptr)
    {
        m_Preallocated = ManagedGCHandleNew(preallocated);
        m_PreallocatedLength = ManagedArrayLength(preallocated);
    }
    m_Drained.Create();
}

ScriptDownloadHandler::~ScriptDownloadHandler()
{
    ManagedGCHandleFree(m_Preallocated);
    ManagedGCHandleFree(m_Object);
}

uint32_t ScriptDownloadHandler::AppendReceivedBytes(const uint8_t* bytes, uint32_t length)
{
    const uint32_t capacity = static_cast<uint32_t>(m_Ring.size());
    uint32_t taken = 0;
    while (taken < length)
    {
        if (m_Stop.load() != 0 || m_Failed.load() != 0)
            break;
        const uint32_t write = m_WriteCounter.load();
        const uint32_t room = capacity - (write - m_ReadCounter.load());
        if (room == 0)
        {
            m_Drained.WaitForSignal();
            continue;
        }
        const uint32_t offset = write & (capacity - 1);
        const uint32_t chunk = std::min({room, length - taken, capacity - offset});
        std::memcpy(m_Ring.data() + offset, bytes + taken, chunk);
        m_WriteCounter.store(write + chunk);
        taken += chunk;
    }
    return taken;
}

void ScriptDownloadHandler::ReserveForContentLength(uint32_t expectedLength)
{
    if (expectedLength == 0 || expectedLength == m_ContentLength.load())
        return;
    m_ContentLength.store(expectedLength);
    m_PendingContentLength.exchange(expectedLength);
}

void ScriptDownloadHandler::MarkDone()
{
    SetDone();
}

float ScriptDownloadHandler::Progress() const
{
    if (IsDone())
        return 1.0f;
    const uint64_t expected = m_ContentLength.load();
    if (expected == 0)
        return 0.0f;
    return std::min(1.0f, static_cast<float>(m_ReceivedCount.load()) / static_cast<float>(expected));
}

bool ScriptDownloadHandler::IsBusy() const
{
    return !IsDone() || Held() != 0;
}

void ScriptDownloadHandler::Stop()
{
    uint32_t clear = 0;
    m_Stop.compare_exchange_strong(clear, 1);
    m_Drained.Signal();
}

bool ScriptDownloadHandler::Fail()
{
    uint32_t clear = 0;
    m_Failed.compare_exchange_strong(clear, 1);
    m_Drained.Signal();
    return true;
}

bool ScriptDownloadHandler::Pump()
{
    if (m_Failed.load() != 0)
        return true;
    uint32_t stopping = 1;
    if (m_Stop.compare_exchange_strong(stopping, 0))
        return true;
    ManagedObjectPtr object = ManagedGCHandleTarget(m_Object);
    ManagedObjectPtr exception = nullptr;

    const uint32_t contentLength = m_PendingContentLength.exchange(0);
    if (contentLength != 0 && m_ReceiveContentLength)
    {
        ManagedInvocation invocation(object, m_ReceiveContentLength);
        invocation.AddInt(static_cast<int32_t>(contentLength));
        if (!invocation.InvokeBoolean(&exception) || exception != nullptr)
            return Fail();
    }
    if (!IsBusy())
        return false;

    const uint32_t capacity = static_cast<uint32_t>(m_Ring.size());
    uint32_t available = Held();
    while (available > 0)
    {
        uint32_t wanted = available;
        ManagedObjectPtr array = ManagedGCHandleTarget(m_Preallocated);
        if (array != nullptr)
            wanted = std::min(wanted, static_cast<uint32_t>(m_PreallocatedLength));
        else
            array = NewManagedArray(ByteClass(), 1, wanted);
        const uint32_t read = m_ReadCounter.load();
        const uint32_t offset = read & (capacity - 1);
        const uint32_t chunk = std::min({capacity - offset, m_WriteCounter.load() - read, wanted});
        std::memcpy(ManagedArrayElementAddress(array, 0, 1), m_Ring.data() + offset, chunk);
        m_ReadCounter.fetch_add(chunk);
        m_Drained.Signal();
        if (m_ReceiveData)
        {
            ManagedInvocation invocation(object, m_ReceiveData);
            invocation.AddArray(array);
            invocation.AddInt(static_cast<int32_t>(chunk));
            const bool accepted = invocation.InvokeBoolean(&exception);
            m_ReceivedCount.fetch_add(chunk);
            if (!accepted || exception != nullptr)
                return Fail();
        }
        available -= chunk;
    }
    return false;
}

void AddScriptDownloadHandler(ScriptDownloadHandler* handler)
{
    ScriptHandlers().push_back(handler);
}

bool IsScriptDownloadHandlerListed(const ScriptDownloadHandler* handler)
{
    const std::list<ScriptDownloadHandler*>& handlers = ScriptHandlers();
    return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
}

void WebRequestUpdateStep()
{
    std::list<ScriptDownloadHandler*>& handlers = ScriptHandlers();
    for (auto entry = handlers.begin(); entry != handlers.end();)
    {
        if ((*entry)->Pump())
            entry = handlers.erase(entry);
        else
            ++entry;
    }
}
