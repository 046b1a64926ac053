#pragma once

namespace TessalyEngine::CrashLog
{
// Disposes its object however the scope ends: a return, a raise, or a coroutine's frame destroyed while it
// waits.
template <class T> struct DisposeOnExit
{
    T* target;
    ~DisposeOnExit() { target->Dispose(); }
};
} // namespace TessalyEngine::CrashLog
