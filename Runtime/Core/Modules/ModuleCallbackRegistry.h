#pragma once
#include "Runtime/Core/Containers/CallbackList.h"

// Every engine module's static registration adds one callback to each of three lists: module
// initialise and a further set-up, both run by engine start-up without graphics, and module clean-up,
// run at engine shut-down. Optional modules fill their interface slots in the first and clear them in
// the third. Constant-initialised, so static registrations may run in any order; main thread only.
class ModuleCallbackRegistry
{
public:
    using Callback = void (*)();

    constexpr ModuleCallbackRegistry() = default;
    ModuleCallbackRegistry(const ModuleCallbackRegistry&) = delete;
    ModuleCallbackRegistry& operator=(const ModuleCallbackRegistry&) = delete;

    static ModuleCallbackRegistry& Global();

    // Any of the three may be null.
    void Register(Callback initialize, Callback setup, Callback cleanup);

    // Each list runs in registration order.
    void InitializeModules() { m_Initialize.Invoke(); }
    void SetupModules() { m_Setup.Invoke(); }
    void CleanupModules() { m_Cleanup.Invoke(); }

private:
    FixedCallbackList<> m_Initialize;
    FixedCallbackList<> m_Setup;
    FixedCallbackList<> m_Cleanup;
};

// A module's static registration with the global registry.
class ModuleCallbackRegistration
{
public:
    ModuleCallbackRegistration(ModuleCallbackRegistry::Callback initialize, ModuleCallbackRegistry::Callback setup,
                               ModuleCallbackRegistry::Callback cleanup)
    {
        ModuleCallbackRegistry::Global().Register(initialize, setup, cleanup);
    }
};
