#pragma once

#include "Platform/Pravix/Object.h"

namespace pravix
{
// System.Threading.Monitor: a re-entrant lock on any object. The lock lives in a side table, not in the
// object, and only while some thread holds or waits for it. A null object raises ArgumentNullException.
class Monitor
{
public:
    static void Enter(Object* object);
    // Exiting a monitor this thread does not hold raises SynchronizationLockException's stand-in,
    // InvalidOperationException.
    static void Exit(Object* object);
};

// C#'s lock statement: held for the scope, released on every way out, an exception included.
class MonitorLock
{
public:
    explicit MonitorLock(Object* object) : m_Object(object) { Monitor::Enter(object); }
    ~MonitorLock() { Monitor::Exit(m_Object); }
    MonitorLock(const MonitorLock&) = delete;
    MonitorLock& operator=(const MonitorLock&) = delete;

private:
    Object* m_Object;
};
} // namespace pravix
