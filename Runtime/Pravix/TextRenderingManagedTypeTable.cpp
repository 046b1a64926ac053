#include "Runtime/Pravix/TextRenderingManagedTypeTable.h"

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

ManagedTypeTableInstance<Table> g_Table;
} // namespace texttypetabledetail

void BuildTextRenderingManagedTypeTable()
{
    texttypetabledetail::g_Table.Build(texttypetabledetail::kRows);
}

void ClearTextRenderingManagedTypeTable()
{
    texttypetabledetail::g_Table.Clear();
}

const TextRenderingManagedTypeTable& GetTextRenderingManagedTypeTable()
{
    return texttypetabledetail::g_Table.Get(&BuildTextRenderingManagedTypeTable, &ClearTextRenderingManagedTypeTable);
}

std::span<const ManagedTypeTableRow<TextRenderingManagedTypeTable>> TextRenderingManagedTypeTableRows()
{
    return texttypetabledetail::kRows;
}
