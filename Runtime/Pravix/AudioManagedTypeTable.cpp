#include "Runtime/Pravix/AudioManagedTypeTable.h"

namespace audiotypetabledetail
{
using Table = AudioManagedTypeTable;
constexpr const char* kEngine = "TessalyEngine";

constexpr ManagedTypeTableRow<Table> kRows[] = {
    MethodRow<Table>(kEngine, "AudioClip", "InvokePCMReaderCallback_Internal", kManagedTypeLogged, nullptr),
    MethodRow<Table>(kEngine, "AudioClip", "InvokePCMSetPositionCallback_Internal", kManagedTypeLogged, nullptr),
    MethodRow(kEngine, "AudioSettings", "InvokeOnAudioConfigurationChanged", kManagedTypeLogged,
              &Table::invokeOnAudioConfigurationChanged),
    ClassRow<Table>(kEngine, "WebCamDevice", kManagedTypeSilent, nullptr),
};

ManagedTypeTableInstance<Table> g_Table;
} // namespace audiotypetabledetail

void BuildAudioManagedTypeTable()
{
    audiotypetabledetail::g_Table.Build(audiotypetabledetail::kRows);
}

void ClearAudioManagedTypeTable()
{
    audiotypetabledetail::g_Table.Clear();
}

const AudioManagedTypeTable& GetAudioManagedTypeTable()
{
    return audiotypetabledetail::g_Table.Get(&BuildAudioManagedTypeTable, &ClearAudioManagedTypeTable);
}

std::span<const ManagedTypeTableRow<AudioManagedTypeTable>> AudioManagedTypeTableRows()
{
    return audiotypetabledetail::kRows;
}
