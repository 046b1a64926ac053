#pragma once
#include <span>

#include "Runtime/Pravix/ManagedTypeTableBuilder.h"
#include "Runtime/Pravix/ScriptingTypes.h"

// The 3D physics records' managed classes, looked up by name in "TessalyEngine.dll", namespace
// "TessalyEngine". Missing entries are null. Main thread; readers fetch it at the point of use.
struct PhysicsManagedTypeTable
{
    ManagedClassHandle collision, contactPoint, raycastHit;
};

// The current table, built when there is none; the first build registers the build and clear with the
// managed-type table callbacks.
const PhysicsManagedTypeTable& GetPhysicsManagedTypeTable();
void BuildPhysicsManagedTypeTable();
void ClearPhysicsManagedTypeTable();
std::span<const ManagedTypeTableRow<PhysicsManagedTypeTable>> PhysicsManagedTypeTableRows();
