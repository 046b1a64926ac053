#pragma once
#include <span>

#include "Runtime/Pravix/ManagedTypeTableBuilder.h"
#include "Runtime/Pravix/ScriptingTypes.h"

// The managed methods the audio layer calls back, looked up by name in "TessalyEngine.dll", namespace
// "TessalyEngine"; the clips' sample callbacks are looked up for their reports and never called. Missing
// entries are null. Main thread; readers fetch it at the point of use.
struct AudioManagedTypeTable
{
    ManagedMethodHandle invokeOnAudioConfigurationChanged;
};

// The current table, built when there is none; the first build registers the build and clear with the
// managed-type table callbacks.
const AudioManagedTypeTable& GetAudioManagedTypeTable();
void BuildAudioManagedTypeTable();
void ClearAudioManagedTypeTable();
std::span<const ManagedTypeTableRow<AudioManagedTypeTable>> AudioManagedTypeTableRows();
