#include "Runtime/Core/Modules/ModuleCallbackRegistry.h"

#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

namespace modulecallbackregistrydetail
{
constinit ModuleCallbackRegistry s_GlobalRegistry;
}

ModuleCallbackRegistry& ModuleCallbackRegistry::Global()
{
    return modulecallbackregistrydetail::s_GlobalRegistry;
}

void ModuleCallbackRegistry::Register(Callback initialize, Callback setup, Callback cleanup)
{
    m_Initialize.Register(initialize);
    m_Setup.Register(setup);
    m_Cleanup.Register(cleanup);
}

void ModuleCallbackRegistry::InitializeOnce()
{
    if (m_InitializedOnce)
        return;
    InitCleanupRegistry::Global().ExecuteInitializations();
    m_AfterModules.Invoke(this);
    m_InitializedOnce = true;
}
