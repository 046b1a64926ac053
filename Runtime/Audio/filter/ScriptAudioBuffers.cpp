#include "Runtime/Audio/filter/ScriptAudioBuffers.h"

#include <algorithm>

#include "Platform/FMOD/AudioEngine.h"
#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace scriptaudiobuffersdetail
{
ManagedObjectPtr NewManagedFloatArray(int64_t length)
{
    ScriptingManager* scripting = ScriptingManagerInstance();
    if (scripting == nullptr)
        return nullptr;
    return NewManagedArray(scripting->GetCommonClasses().single, int32_t(sizeof(float)), length);
}
} // namespace scriptaudiobuffersdetail

using scriptaudiobuffersdetail::NewManagedFloatArray;

ScriptAudioBuffers::~ScriptAudioBuffers()
{
    ManagedGCHandleFree(m_FilterBuffer);
}

void ScriptAudioBuffers::MakeFilterBuffer(FMOD::System& system)
{
    unsigned bufferLength = 0;
    int outputChannels = 0;
    int inputChannels = 0;
    FMOD_CHECK(system.getDSPBufferSize(&bufferLength, nullptr));
    FMOD_CHECK(system.getSoftwareFormat(nullptr, nullptr, &outputChannels, &inputChannels, nullptr));
    const int64_t length = int64_t(bufferLength) * std::max(outputChannels, inputChannels);
    ScopedMutexLock lock(m_Lock);
    ManagedGCHandleFree(m_FilterBuffer);
    m_FilterBuffer = ManagedGCHandleNew(NewManagedFloatArray(length));
}

ManagedObjectPtr ScriptAudioBuffers::FilterBufferOfLength(int64_t length)
{
    ManagedObjectPtr buffer = ManagedGCHandleTarget(m_FilterBuffer);
    if (buffer != nullptr && ManagedArrayLength(buffer) == length)
        return buffer;
    buffer = NewManagedFloatArray(length);
    ManagedGCHandleFree(m_FilterBuffer);
    m_FilterBuffer = ManagedGCHandleNew(buffer);
    return buffer;
}
