#include "Runtime/Pravix/IMGUIManagedTypeTable.h"

namespace imguitypetabledetail
{
using Table = IMGUIManagedTypeTable;
constexpr const char* kEngine = "TessalyEngine";

constexpr ManagedTypeTableRow<Table> kRows[] = {
    MethodRow(kEngine, "Event", "Internal_MakeMasterEventCurrent", kManagedTypeLogged, &Table::makeMasterEventCurrent),
    MethodRow(kEngine, "GUIUtility", "BeginGUI", kManagedTypeLogged, &Table::beginGUI),
    MethodRow(kEngine, "GUIUtility", "EndGUI", kManagedTypeLogged, &Table::endGUI),
    MethodRow(kEngine, "GUIUtility", "EndGUIFromException", kManagedTypeLogged, &Table::endGUIFromException),
};

ManagedTypeTableInstance<Table> g_Table;
} // namespace imguitypetabledetail

void BuildIMGUIManagedTypeTable()
{
    imguitypetabledetail::g_Table.Build(imguitypetabledetail::kRows);
}

void ClearIMGUIManagedTypeTable()
{
    imguitypetabledetail::g_Table.Clear();
}

const IMGUIManagedTypeTable& GetIMGUIManagedTypeTable()
{
    return imguitypetabledetail::g_Table.Get(&BuildIMGUIManagedTypeTable, &ClearIMGUIManagedTypeTable);
}

std::span<const ManagedTypeTableRow<IMGUIManagedTypeTable>> IMGUIManagedTypeTableRows()
{
    return imguitypetabledetail::kRows;
}
