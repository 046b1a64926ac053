#include "Runtime/Pravix/Physics2DManagedTypeTable.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Pravix/ManagedTypeTableCallbacks.h"

namespace physics2dtypetabledetail
{
using Table = Physics2DManagedTypeTable;
constexpr const char* kEngine = "TessalyEngine";

constexpr ManagedTypeTableRow<Table> kRows[] = {
    ClassRow(kEngine, "Collision2D", kManagedTypeLogged, &Table::collision2D),
    ClassRow(kEngine, "ContactPoint2D", kManagedTypeSilent, &Table::contactPoint2D),
    MethodRow<Table>(kEngine, "Physics2D", "Raycast", kManagedTypeLogged, nullptr),
    MethodRow<Table>(kEngine, "Physics2D", "GetRayIntersectionAll", kManagedTypeLogged, nullptr),
    ClassRow(kEngine, "RaycastHit2D", kManagedTypeSilent, &Table::raycastHit2D),
};

Table* g_Current = nullptr;
bool g_CallbacksRegistered = false;
} // namespace physics2dtypetabledetail

void BuildPhysics2DManagedTypeTable()
{
    void* memory =
        AllocateWithLabelOrExit(sizeof(Physics2DManagedTypeTable), 16, kMemScriptManager, __FILE__, __LINE__);
    Physics2DManagedTypeTable* previous = physics2dtypetabledetail::g_Current;
    physics2dtypetabledetail::g_Current = new (memory) Physics2DManagedTypeTable();
    if (previous != nullptr)
        TESSALY_FREE(kMemScriptManager, previous);
    LookUpManagedTypeTableRows(*physics2dtypetabledetail::g_Current, physics2dtypetabledetail::kRows);
}

void ClearPhysics2DManagedTypeTable()
{
    if (physics2dtypetabledetail::g_Current != nullptr)
        TESSALY_FREE(kMemScriptManager, physics2dtypetabledetail::g_Current);
    physics2dtypetabledetail::g_Current = nullptr;
}

const Physics2DManagedTypeTable& GetPhysics2DManagedTypeTable()
{
    if (physics2dtypetabledetail::g_Current != nullptr)
        return *physics2dtypetabledetail::g_Current;
    BuildPhysics2DManagedTypeTable();
    if (!physics2dtypetabledetail::g_CallbacksRegistered)
    {
        RegisterManagedTypeTableCallbacks(&BuildPhysics2DManagedTypeTable, &ClearPhysics2DManagedTypeTable);
        physics2dtypetabledetail::g_CallbacksRegistered = true;
    }
    return *physics2dtypetabledetail::g_Current;
}

std::span<const ManagedTypeTableRow<Physics2DManagedTypeTable>> Physics2DManagedTypeTableRows()
{
    return physics2dtypetabledetail::kRows;
}
