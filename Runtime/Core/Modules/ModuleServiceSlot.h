#pragma once

// The one registry of the services that code reaches in modules it cannot link: modules not built yet,
// or built above their callers. Each service has one slot, null until the providing module's
// registration unit fills it; a caller tests for null and skips the feature, so a program without the
// module runs without it. A service's header sits beside the module that owns (or will own) it and
// names its getter and setter through its slot. Slots are written on the main thread during start-up
// and shut-down and read afterwards from any thread without a lock.
template <class Service, class Pointer = Service*> class ModuleServiceSlot
{
public:
    static Pointer Get() { return s_Instance; }
    // Null clears the slot. The service must outlive its registration.
    static void Set(Pointer service) { s_Instance = service; }

private:
    static inline constinit Pointer s_Instance = nullptr;
};
