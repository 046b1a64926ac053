#include "Runtime/Physics2D/Components/Physics2DComponentsModule.h"

#include "Runtime/Physics2D/Components/BoxCollider2D.h"
#include "Runtime/Physics2D/Components/Collider2D.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"

void RegisterPhysics2DComponentsModule()
{
    Physics2DSettings::RegisterObjectClass();
    Collider2D::RegisterObjectClass();
    BoxCollider2D::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(tessaly_physics2d_components, &RegisterPhysics2DComponentsModule, nullptr);
