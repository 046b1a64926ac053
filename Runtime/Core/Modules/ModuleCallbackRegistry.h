#pragma once
#include "Runtime/Core/Containers/CallbackList.h"

// A module's registration unit adds one callback to each of three lists: module initialise, run by
// engine start-up without graphics; a further registration point the player never runs; and module
// clean-up, run at engine shut-down. Optional modules fill their interface slots in the first and clear
// them in the third. A fourth list runs once, after every module has registered. Main thread only.
class ModuleCallbackRegistry
{
public:
    using Callback = void (*)();
    using RegisteredCallback = void (*)(ModuleCallbackRegistry* registry);
    using RegisteredUserDataCallback = void (*)(void* userData, ModuleCallbackRegistry* registry);

    constexpr ModuleCallbackRegistry() = default;
    ModuleCallbackRegistry(const ModuleCallbackRegistry&) = delete;
    ModuleCallbackRegistry& operator=(const ModuleCallbackRegistry&) = delete;

    static ModuleCallbackRegistry& Global();

    // Any of the three may be null.
    void Register(Callback initialize, Callback setup, Callback cleanup);
    // For the once-only list; an entry with user data gets it before the registry.
    void RegisterAfterModules(RegisteredCallback callback) { m_AfterModules.Register(callback); }
    void RegisterAfterModules(RegisteredUserDataCallback callback, void* userData)
    {
        m_AfterModules.Register(nullptr, callback, userData);
    }

    // Once per registry, whoever calls first, after the modules' units have registered: the static
    // initialisations not yet run, then the once-only list.
    void InitializeOnce();

    // Each list runs in registration order.
    void InitializeModules() { m_Initialize.Invoke(); }
    void SetupModules() { m_Setup.Invoke(); }
    void CleanupModules() { m_Cleanup.Invoke(); }

private:
    FixedCallbackList<> m_Initialize;
    FixedCallbackList<> m_Setup;
    FixedCallbackList<> m_Cleanup;
    FixedCallbackList<ModuleCallbackRegistry*> m_AfterModules;
    bool m_InitializedOnce = false;
};
