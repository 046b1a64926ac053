#pragma once
#include <span>

#include "Runtime/Pravix/ManagedTypeTableBuilder.h"
#include "Runtime/Pravix/ScriptingTypes.h"

// The managed methods a behaviour's GUI pass calls by name, looked up in "TessalyEngine.dll", namespace
// "TessalyEngine": the master event made current for the event, and the pass's begin, end and end by an
// exception. Missing entries are null. Main thread; readers fetch it at the point of use.
struct IMGUIManagedTypeTable
{
    ManagedMethodHandle makeMasterEventCurrent, beginGUI, endGUI, endGUIFromException;
};

// The current table, built when there is none; the first build registers the build and clear with the
// managed-type table callbacks.
const IMGUIManagedTypeTable& GetIMGUIManagedTypeTable();
void BuildIMGUIManagedTypeTable();
void ClearIMGUIManagedTypeTable();
std::span<const ManagedTypeTableRow<IMGUIManagedTypeTable>> IMGUIManagedTypeTableRows();
