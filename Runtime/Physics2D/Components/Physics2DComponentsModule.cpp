#include "Runtime/Physics2D/Components/Physics2DComponentsModule.h"

#include "Runtime/Physics2D/Components/Physics2DSettings.h"

void RegisterPhysics2DComponentsModule()
{
    Physics2DSettings::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(tessaly_physics2d_components, &RegisterPhysics2DComponentsModule, nullptr);
