#include "Runtime/Pravix/Physics2DManagedTypeTable.h"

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

ManagedTypeTableInstance<Table> g_Table;
} // namespace physics2dtypetabledetail

void BuildPhysics2DManagedTypeTable()
{
    physics2dtypetabledetail::g_Table.Build(physics2dtypetabledetail::kRows);
}

void ClearPhysics2DManagedTypeTable()
{
    physics2dtypetabledetail::g_Table.Clear();
}

const Physics2DManagedTypeTable& GetPhysics2DManagedTypeTable()
{
    return physics2dtypetabledetail::g_Table.Get(&BuildPhysics2DManagedTypeTable, &ClearPhysics2DManagedTypeTable);
}

std::span<const ManagedTypeTableRow<Physics2DManagedTypeTable>> Physics2DManagedTypeTableRows()
{
    return physics2dtypetabledetail::kRows;
}
