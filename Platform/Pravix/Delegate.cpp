#include "Platform/Pravix/Delegate.h"

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/Pravix/Domain.h"
#include "Platform/Pravix/Thread.h"

#include "Platform/Pravix/ClassBuilder.h"

PRAVIX_DEFINE_CLASS(pravix::DelegateBase, pravix::Object, "mscorlib.dll", "System", "MulticastDelegate")
{
    c.Flags(pravix::kTypeSerializable);
}

PRAVIX_DEFINE_CLASS(pravix::AsyncResult, pravix::Object, "mscorlib.dll", "System.Runtime.Remoting.Messaging",
                    "AsyncResult")
{
    c.Method("get_IsCompleted", &pravix::AsyncResult::IsCompleted);
    c.Method("get_AsyncState", &pravix::AsyncResult::GetAsyncState);
}

namespace pravix
{
struct AsyncResultRunner
{
    // The thread holds the call only through a strong handle: the thread object itself lives in
    // memory the collector does not scan.
    static void Main(GCHandle handle)
    {
        Thread* thread = AttachThread();
        thread->SetName("Async Delegate Call");
        auto* call = static_cast<AsyncResult*>(HandleTarget(handle));
        FreeHandle(handle);
        call->Execute();
        DetachThread(thread);
    }
};

void AsyncResult::Start(DelegateBase* owner, Delegate<void(AsyncResult*)>* callback, Object* state)
{
    m_Owner = owner;
    m_Callback = callback;
    m_State = state;
    std::thread(&AsyncResultRunner::Main, NewHandle(this, HandleKind::kStrong)).detach();
}

void AsyncResult::Execute()
{
    try
    {
        Run();
    }
    catch (Exception* exception)
    {
        m_Exception = exception;
    }
    std::atomic_ref<uint32_t> completed(m_Completed);
    completed.store(1, std::memory_order_release);
    completed.notify_all();
    if (!m_Callback)
        return;
    try
    {
        m_Callback->Invoke(this);
    }
    catch (Exception* exception)
    {
        RaiseUnhandledException(exception);
    }
}

bool AsyncResult::IsCompleted() const
{
    return std::atomic_ref<uint32_t>(m_Completed).load(std::memory_order_acquire) != 0;
}

void AsyncResult::Wait() const
{
    std::atomic_ref<uint32_t>(m_Completed).wait(0, std::memory_order_acquire);
}

void AsyncResult::End(DelegateBase* owner)
{
    if (m_Owner.Get() != owner)
        Throw(NewObject<InvalidOperationException>(
            Str("The IAsyncResult object provided does not match this delegate.")));
    if (std::atomic_ref<bool>(m_Ended).exchange(true, std::memory_order_acq_rel))
        Throw(NewObject<InvalidOperationException>(
            Str("EndInvoke can only be called once for each asynchronous operation.")));
    Wait();
    if (m_Exception)
        ThrowDynamic(m_Exception.Get());
}

const pravix::Method* DelegateBase::FindRegisteredMember(Object* target, const void* member, size_t size)
{
    if (target == nullptr)
        return nullptr;
    // A registered instance method keeps its member function pointer as the callable its invoker
    // unpacks, so the same pointer names the same method.
    for (const Class* klass = target->GetClass(); klass != nullptr; klass = klass->parent)
    {
        for (const pravix::Method& method : klass->methods)
        {
            if (!method.IsStatic() && (method.flags & kMethodConstructor) == 0 && method.function != nullptr &&
                std::memcmp(method.function, member, size) == 0)
                return &method;
        }
    }
    return nullptr;
}

bool DelegateBase::SameCall(const DelegateBase* other) const
{
    return other != nullptr && m_Thunk == other->m_Thunk && m_Target.Get() == other->m_Target.Get() &&
           m_Method == other->m_Method && std::memcmp(m_Storage, other->m_Storage, kStorageSize) == 0;
}

bool DelegateBase::Equals(Object* other)
{
    if (other == nullptr || !other->GetClass()->HasParent(StaticClass()))
        return false;
    auto* d = static_cast<DelegateBase*>(other);
    if (InvocationCount() != d->InvocationCount())
        return false;
    if (!m_List)
        return SameCall(d);
    for (int32_t i = 0; i < m_List->Length(); i++)
    {
        if (!m_List->Data()[i]->SameCall(d->m_List->Data()[i].Get()))
            return false;
    }
    return true;
}

DelegateBase* DelegateBase::CloneEmpty() const
{
    Class* klass = GetClass();
    Object* clone = klass->createUninitialized();
    return static_cast<DelegateBase*>(clone);
}

namespace delegatedetail
{
void Flatten(DelegateBase* d, Array<Ref<DelegateBase>>* list, std::vector<DelegateBase*>& out)
{
    if (list == nullptr)
    {
        out.push_back(d);
        return;
    }
    for (int32_t i = 0; i < list->Length(); i++)
        out.push_back(list->Data()[i].Get());
}
} // namespace delegatedetail

DelegateBase* DelegateBase::CombineLists(DelegateBase* a, DelegateBase* b)
{
    if (a == nullptr)
        return b;
    if (b == nullptr)
        return a;
    if (a->GetClass() != b->GetClass())
        Throw(NewObject<ArgumentException>(Str("Delegates must be of the same type.")));
    std::vector<DelegateBase*> entries;
    delegatedetail::Flatten(a, a->m_List.Get(), entries);
    delegatedetail::Flatten(b, b->m_List.Get(), entries);
    // The entries are also reachable from a and b on the caller's stack while the list is built.
    auto* list = Array<Ref<DelegateBase>>::New(static_cast<int64_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); i++)
        list->Data()[i] = entries[i];
    DelegateBase* combined = a->CloneEmpty();
    DelegateBase* last = entries.back();
    combined->m_Target = last->m_Target;
    combined->m_Method = last->m_Method;
    combined->m_Thunk = last->m_Thunk;
    std::memcpy(combined->m_Storage, last->m_Storage, kStorageSize);
    combined->m_List = list;
    return combined;
}

DelegateBase* DelegateBase::RemoveList(DelegateBase* a, DelegateBase* b)
{
    if (a == nullptr || b == nullptr)
        return a;
    std::vector<DelegateBase*> source;
    std::vector<DelegateBase*> removed;
    delegatedetail::Flatten(a, a->m_List.Get(), source);
    delegatedetail::Flatten(b, b->m_List.Get(), removed);
    if (removed.size() > source.size())
        return a;
    for (size_t start = source.size() - removed.size() + 1; start-- > 0;)
    {
        bool match = true;
        for (size_t i = 0; i < removed.size() && match; i++)
            match = source[start + i]->SameCall(removed[i]);
        if (!match)
            continue;
        source.erase(source.begin() + static_cast<std::ptrdiff_t>(start),
                     source.begin() + static_cast<std::ptrdiff_t>(start + removed.size()));
        if (source.empty())
            return nullptr;
        if (source.size() == 1)
            return source[0];
        DelegateBase* rebuilt = source[0];
        for (size_t i = 1; i < source.size(); i++)
            rebuilt = CombineLists(rebuilt, source[i]);
        return rebuilt;
    }
    return a;
}
} // namespace pravix
