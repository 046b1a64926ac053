#include "Runtime/Physics2D/Components/Physics2DComponentsModule.h"

#include "Runtime/Physics2D/Components/BoxCollider2D.h"
#include "Runtime/Physics2D/Components/Collider2D.h"
#include "Runtime/Physics2D/Components/Physics2DManager.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Components/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Components/Rigidbody2D.h"

namespace physics2dcomponentsmoduledetail
{
void CleanupPhysics2DComponentsModule()
{
    if (Physics2DInterfaceInstance() == &GetPhysics2DManager())
        SetPhysics2DInterface(nullptr);
}
} // namespace physics2dcomponentsmoduledetail

void RegisterPhysics2DComponentsModule()
{
    Physics2DSettings::RegisterObjectClass();
    PhysicsMaterial2D::RegisterObjectClass();
    Rigidbody2D::RegisterObjectClass();
    Collider2D::RegisterObjectClass();
    BoxCollider2D::RegisterObjectClass();
    SetPhysics2DInterface(&GetPhysics2DManager());
}

TESSALY_MODULE_REGISTRATION(tessaly_physics2d_components, &RegisterPhysics2DComponentsModule,
                            &physics2dcomponentsmoduledetail::CleanupPhysics2DComponentsModule);
