#pragma once

namespace pravix
{
// What lets the collector stop the world under ThreadSanitizer, which holds a signal back until the thread
// it is sent to enters or leaves an intercepted call, and delivers it at once only in a blocking one.
//
// The gate: every call into the collector that may take its lock passes it, one thread at a time (a thread
// may pass it again while it holds it). A thread that blocked on the collector's lock while another thread
// collected would take the stop signal only once the lock was free, which is after the collection: the
// collector retries and then aborts ("Signals delivery fails constantly"). A thread waiting at the gate
// sleeps instead, and a sleep is a blocking call.
//
// The restart signal: a stopped thread waits for it inside the collector's handler. When that handler was
// itself held back, the sanitizer runs it with every signal blocked and, taking the restart signal there
// too, leaves that mask in place after both: the thread never takes a stop signal again. The restart
// signal therefore goes to a handler of our own, past the sanitizer.
//
// Without the sanitizer a signal reaches any wait, threads allocate side by side and all this is nothing.
class CollectorGate
{
public:
    CollectorGate() { Enter(); }
    ~CollectorGate() { Leave(); }
    CollectorGate(const CollectorGate&) = delete;
    CollectorGate& operator=(const CollectorGate&) = delete;

#if defined(__SANITIZE_THREAD__)
    static void Enter();
    static void Leave();
    // Lets the other threads through while this one runs code that may wait for them (a finalizer), and
    // returns how often it held the gate, for Close to take it as often again.
    static int Open();
    static void Close(int held);
    // Once the collector has set up its signals.
    static void InstallRestartHandler();
#else
    static void Enter() {}
    static void Leave() {}
    static int Open()
    {
        return 0;
    }
    static void Close(int) {}
    static void InstallRestartHandler() {}
#endif
};
} // namespace pravix
