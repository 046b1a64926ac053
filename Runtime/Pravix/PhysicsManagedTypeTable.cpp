#include "Runtime/Pravix/PhysicsManagedTypeTable.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Pravix/ManagedTypeTableCallbacks.h"

namespace physicstypetabledetail
{
using Table = PhysicsManagedTypeTable;
constexpr const char* kEngine = "TessalyEngine";

// The character controller's hit record waits for the character controller.
constexpr ManagedTypeTableRow<Table> kRows[] = {
    ClassRow(kEngine, "Collision", kManagedTypeLogged, &Table::collision),
    ClassRow(kEngine, "ContactPoint", kManagedTypeSilent, &Table::contactPoint),
    ClassRow<Table>(kEngine, "ControllerColliderHit", kManagedTypeLoggedAwaitingClass, nullptr),
    MethodRow<Table>(kEngine, "Physics", "Raycast", kManagedTypeLogged, nullptr),
    MethodRow<Table>(kEngine, "Physics", "RaycastAll", kManagedTypeLogged, nullptr),
    ClassRow(kEngine, "RaycastHit", kManagedTypeSilent, &Table::raycastHit),
};

Table* g_Current = nullptr;
bool g_CallbacksRegistered = false;
} // namespace physicstypetabledetail

void BuildPhysicsManagedTypeTable()
{
    void* memory = AllocateWithLabelOrExit(sizeof(PhysicsManagedTypeTable), 16, kMemScriptManager, __FILE__, __LINE__);
    PhysicsManagedTypeTable* previous = physicstypetabledetail::g_Current;
    physicstypetabledetail::g_Current = new (memory) PhysicsManagedTypeTable();
    if (previous != nullptr)
        TESSALY_FREE(kMemScriptManager, previous);
    LookUpManagedTypeTableRows(*physicstypetabledetail::g_Current, physicstypetabledetail::kRows);
}

void ClearPhysicsManagedTypeTable()
{
    if (physicstypetabledetail::g_Current != nullptr)
        TESSALY_FREE(kMemScriptManager, physicstypetabledetail::g_Current);
    physicstypetabledetail::g_Current = nullptr;
}

const PhysicsManagedTypeTable& GetPhysicsManagedTypeTable()
{
    if (physicstypetabledetail::g_Current != nullptr)
        return *physicstypetabledetail::g_Current;
    BuildPhysicsManagedTypeTable();
    if (!physicstypetabledetail::g_CallbacksRegistered)
    {
        RegisterManagedTypeTableCallbacks(&BuildPhysicsManagedTypeTable, &ClearPhysicsManagedTypeTable);
        physicstypetabledetail::g_CallbacksRegistered = true;
    }
    return *physicstypetabledetail::g_Current;
}

std::span<const ManagedTypeTableRow<PhysicsManagedTypeTable>> PhysicsManagedTypeTableRows()
{
    return physicstypetabledetail::kRows;
}
