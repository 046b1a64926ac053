#include "Runtime/Bindings/BindingsModule.h"

#include "Runtime/Bindings/SystemInfoBindings.h"

void RegisterBindingsModule()
{
    RegisterSystemInfoBindings();
}
