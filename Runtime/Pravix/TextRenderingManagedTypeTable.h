#pragma once
#include <span>

#include "Runtime/Pravix/ManagedTypeTableBuilder.h"
#include "Runtime/Pravix/ScriptingTypes.h"

// The text and canvas records' managed classes and the font's rebuilt method, looked up by name in
// "TessalyEngine.dll", namespace "TessalyEngine". Missing entries are null. Main thread; readers fetch it
// at the point of use.
struct TextRenderingManagedTypeTable
{
    ManagedClassHandle characterInfo, textGenerator, uiCharInfo, uiLineInfo, uiVertex;
    ManagedMethodHandle fontInvokeTextureRebuilt;
};

// The current table, built when there is none; the first build registers the build and clear with the
// managed-type table callbacks.
const TextRenderingManagedTypeTable& GetTextRenderingManagedTypeTable();
void BuildTextRenderingManagedTypeTable();
void ClearTextRenderingManagedTypeTable();
std::span<const ManagedTypeTableRow<TextRenderingManagedTypeTable>> TextRenderingManagedTypeTableRows();
