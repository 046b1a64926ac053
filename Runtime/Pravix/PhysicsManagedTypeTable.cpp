#include "Runtime/Pravix/PhysicsManagedTypeTable.h"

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

ManagedTypeTableInstance<Table> g_Table;
} // namespace physicstypetabledetail

void BuildPhysicsManagedTypeTable()
{
    physicstypetabledetail::g_Table.Build(physicstypetabledetail::kRows);
}

void ClearPhysicsManagedTypeTable()
{
    physicstypetabledetail::g_Table.Clear();
}

const PhysicsManagedTypeTable& GetPhysicsManagedTypeTable()
{
    return physicstypetabledetail::g_Table.Get(&BuildPhysicsManagedTypeTable, &ClearPhysicsManagedTypeTable);
}

std::span<const ManagedTypeTableRow<PhysicsManagedTypeTable>> PhysicsManagedTypeTableRows()
{
    return physicstypetabledetail::kRows;
}
