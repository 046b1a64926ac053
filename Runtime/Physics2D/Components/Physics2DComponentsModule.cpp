#include "Runtime/Physics2D/Components/Physics2DComponentsModule.h"

#include "Runtime/Physics2D/Components/BoxCollider2D.h"
#include "Runtime/Physics2D/Components/Collider2D.h"
#include "Runtime/Physics2D/Components/Physics2DManager.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"

namespace physics2dcomponentsmoduledetail
{
Physics2DManager s_Manager;

void CleanupPhysics2DComponentsModule()
{
    if (Physics2DInterfaceInstance() == &s_Manager)
        SetPhysics2DInterface(nullptr);
}
} // namespace physics2dcomponentsmoduledetail

void RegisterPhysics2DComponentsModule()
{
    Physics2DSettings::RegisterObjectClass();
    Collider2D::RegisterObjectClass();
    BoxCollider2D::RegisterObjectClass();
    SetPhysics2DInterface(&physics2dcomponentsmoduledetail::s_Manager);
}

TESSALY_MODULE_REGISTRATION(tessaly_physics2d_components, &RegisterPhysics2DComponentsModule,
                            &physics2dcomponentsmoduledetail::CleanupPhysics2DComponentsModule);
