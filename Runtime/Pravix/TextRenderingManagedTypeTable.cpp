#include "Runtime/Pravix/TextRenderingManagedTypeTable.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Pravix/ManagedTypeTableCallbacks.h"

namespace texttypetabledetail
{
using Table = TextRenderingManagedTypeTable;
constexpr const char* kEngine = "TessalyEngine";

constexpr ManagedTypeTableRow<Table> kRows[] = {
    ClassRow(kEngine, "CharacterInfo", kManagedTypeLogged, &Table::characterInfo),
    MethodRow(kEngine, "Font", "InvokeTextureRebuilt_Internal", kManagedTypeLogged, &Table::fontInvokeTextureRebuilt),
    ClassRow(kEngine, "TextGenerator", kManagedTypeLogged, &Table::textGenerator),
    ClassRow(kEngine, "UICharInfo", kManagedTypeLogged, &Table::uiCharInfo),
    ClassRow(kEngine, "UILineInfo", kManagedTypeLogged, &Table::uiLineInfo),
    ClassRow(kEngine, "UIVertex", kManagedTypeLogged, &Table::uiVertex),
};

Table* g_Current = nullptr;
bool g_CallbacksRegistered = false;
} // namespace texttypetabledetail

void BuildTextRenderingManagedTypeTable()
{
    void* memory =
        AllocateWithLabelOrExit(sizeof(TextRenderingManagedTypeTable), 16, kMemScriptManager, __FILE__, __LINE__);
    TextRenderingManagedTypeTable* previous = texttypetabledetail::g_Current;
    texttypetabledetail::g_Current = new (memory) TextRenderingManagedTypeTable();
    if (previous != nullptr)
        TESSALY_FREE(kMemScriptManager, previous);
    LookUpManagedTypeTableRows(*texttypetabledetail::g_Current, texttypetabledetail::kRows);
}

void ClearTextRenderingManagedTypeTable()
{
    if (texttypetabledetail::g_Current != nullptr)
        TESSALY_FREE(kMemScriptManager, texttypetabledetail::g_Current);
    texttypetabledetail::g_Current = nullptr;
}

const TextRenderingManagedTypeTable& GetTextRenderingManagedTypeTable()
{
    if (texttypetabledetail::g_Current != nullptr)
        return *texttypetabledetail::g_Current;
    BuildTextRenderingManagedTypeTable();
    if (!texttypetabledetail::g_CallbacksRegistered)
    {
        RegisterManagedTypeTableCallbacks(&BuildTextRenderingManagedTypeTable, &ClearTextRenderingManagedTypeTable);
        texttypetabledetail::g_CallbacksRegistered = true;
    }
    return *texttypetabledetail::g_Current;
}

std::span<const ManagedTypeTableRow<TextRenderingManagedTypeTable>> TextRenderingManagedTypeTableRows()
{
    return texttypetabledetail::kRows;
}
