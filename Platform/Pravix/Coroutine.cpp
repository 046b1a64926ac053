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
    c.Method("MoveNext", &pravix::Enumerator::MoveNext, pravix::kMethodVirtual);
    c.Method("get_Current", &pravix::Enumerator::GetCurrent, pravix::kMethodVirtual);
    c.Method("Reset", &pravix::Enumerator::Reset, pravix::kMethodVirtual);
}

namespace pravix
{
bool Enumerator::MoveNext()
{
    if (m_Finished || m_Frame == nullptr)
        return false;
    auto handle = std::coroutine_handle<Routine::promise_type>::from_address(m_Frame);
    try
    {
        handle.resume();
    }
    catch (...)
    {
        m_Finished = true;
        m_Current = nullptr;
        throw;
    }
    if (handle.done())
    {
        m_Finished = true;
        m_Current = nullptr;
        return false;
    }
    return true;
}

void Enumerator::Reset()
{
    Throw(NewObject<NotSupportedException>());
}
} // namespace pravix
