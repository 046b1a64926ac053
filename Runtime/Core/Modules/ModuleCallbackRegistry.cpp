#include "Runtime/Core/Modules/ModuleCallbackRegistry.h"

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
