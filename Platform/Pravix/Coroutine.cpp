#include "Platform/Pravix/Coroutine.h"

#include "Platform/Pravix/ClassBuilder.h"

PRAVIX_DEFINE_CLASS(pravix::IEnumerator, void, "mscorlib.dll", "System.Collections", "IEnumerator")
{
    c.Method("MoveNext", &pravix::IEnumerator::MoveNext);
    c.Method("get_Current", &pravix::IEnumerator::GetCurrent);
    c.Method("Reset", &pravix::IEnumerator::Reset);
}

PRAVIX_DEFINE_CLASS(pravix::Enumerator, pravix::Object, "mscorlib.dll", "System.Runtime.CompilerServices", "Enumerator")
{
    c.Implements<pravix::IEnumerator>();
    c.Implements<pravix::IDisposable>();
    c.Method("MoveNext", &pravix::Enumerator::MoveNext, pravix::kMethodVirtual);
    c.Method("get_Current", &pravix::Enumerator::GetCurrent, pravix::kMethodVirtual);
    c.Method("Reset", &pravix::Enumerator::Reset, pravix::kMethodVirtual);
    c.Method("Dispose", &pravix::Enumerator::Dispose, pravix::kMethodVirtual);
}

namespace pravix
{
bool Enumerator::MoveNext()
{
    if (m_Finished || m_Frame == nullptr)
        return false;
    auto handle = std::coroutine_handle<Routine::promise_type>::from_address(m_Frame);
    m_Running = true;
    try
    {
        handle.resume();
    }
    catch (...)
    {
        m_Running = false;
        m_Finished = true;
        m_Current = nullptr;
        throw;
    }
    m_Running = false;
    if (m_DisposeRequested)
    {
        DestroyFrame();
        return false;
    }
    if (handle.done())
    {
        m_Finished = true;
        m_Current = nullptr;
        return false;
    }
    return true;
}

void Enumerator::Dispose()
{
    if (m_Running)
        m_DisposeRequested = true;
    else
        DestroyFrame();
}

void Enumerator::DestroyFrame()
{
    if (m_Frame != nullptr)
        std::coroutine_handle<Routine::promise_type>::from_address(m_Frame).destroy();
    m_Frame = nullptr;
    m_Finished = true;
    m_Current = nullptr;
}

void Enumerator::Reset()
{
    Throw(NewObject<NotSupportedException>());
}
} // namespace pravix
