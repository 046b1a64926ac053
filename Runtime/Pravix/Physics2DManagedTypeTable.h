#pragma once
#include <span>

#include "Runtime/Pravix/ManagedTypeTableBuilder.h"
#include "Runtime/Pravix/ScriptingTypes.h"

// The 2D physics records' managed classes, looked up by name in "TessalyEngine.dll", namespace
// "TessalyEngine". Missing entries are null. Main thread; readers fetch it at the point of use.
struct Physics2DManagedTypeTable
{
    ManagedClassHandle collision2D, contactPoint2D, raycastHit2D;
};

// The current table, built when there is none; the first build registers the build and clear with the
// managed-type table callbacks.
const Physics2DManagedTypeTable& GetPhysics2DManagedTypeTable();
void BuildPhysics2DManagedTypeTable();
void ClearPhysics2DManagedTypeTable();
std::span<const ManagedTypeTableRow<Physics2DManagedTypeTable>> Physics2DManagedTypeTableRows();
