#include "Runtime/Audio/AudioEngineCallbacks.h"

#include <new>

#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Files/FileAccessor.h"

namespace
{
MemLabel LabelOf(FMOD::MemoryType type)
{
    switch (type)
    {
    case FMOD::kMemoryStreamFile:
    case FMOD::kMemoryStreamDecode:
        return kMemFMODStream;
    case FMOD::kMemorySample:
        return kMemFMODSample;
    case FMOD::kMemoryDSPBuffer:
        return kMemFMODExtraDSP;
    default:
        return kMemFMOD;
    }
}

void* Allocate(unsigned size, FMOD::MemoryType type, const char*)
{
    return AllocateWithLabel(size, 16, LabelOf(type), 0, __FILE__, __LINE__);
}

void* Reallocate(void* ptr, unsigned size, FMOD::MemoryType type, const char*)
{
    return ReallocateWithLabel(ptr, size, 16, LabelOf(type), 0, __FILE__, __LINE__);
}

void Free(void* ptr, FMOD::MemoryType type, const char*)
{
    FreeWithLabel(ptr, LabelOf(type));
}

FMOD::Result Open(const char* name, unsigned* filesize, void** handle, void**)
{
    void* memory = AllocateWithLabel(sizeof(FileAccessor), 16, kMemAudio, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return FMOD::kErrMemory;
    auto* file = new (memory) FileAccessor();
    if (!file->Open(name, kFileModeRead))
    {
        file->~FileAccessor();
        FreeWithLabel(file, kMemAudio);
        return FMOD::kErrFileNotFound;
    }
    *filesize = unsigned(file->Size());
    *handle = file;
    return FMOD::kOk;
}

FMOD::Result Close(void* handle, void*)
{
    auto* file = static_cast<FileAccessor*>(handle);
    if (file == nullptr)
        return FMOD::kErrFileNoHandle;
    const bool closed = file->Close();
    file->~FileAccessor();
    FreeWithLabel(file, kMemAudio);
    return closed ? FMOD::kOk : FMOD::kErrFileBad;
}

FMOD::Result Read(void* handle, void* buffer, unsigned sizebytes, unsigned* bytesread, void*)
{
    auto* file = static_cast<FileAccessor*>(handle);
    if (file == nullptr)
        return FMOD::kErrFileNoHandle;
    uint64_t read = 0;
    if (!file->Read(sizebytes, buffer, read))
        return FMOD::kErrFileBad;
    *bytesread = unsigned(read);
    return read < sizebytes ? FMOD::kErrFileEof : FMOD::kOk;
}

FMOD::Result Seek(void* handle, unsigned pos, void*)
{
    auto* file = static_cast<FileAccessor*>(handle);
    if (file == nullptr)
        return FMOD::kErrFileNoHandle;
    return file->Seek(pos, kFileSeekBegin) ? FMOD::kOk : FMOD::kErrFileBad;
}
} // namespace

void RouteAudioEngineMemory()
{
    if (FMOD::g_LiveSystems.load() == 0)
        FMOD::Memory_Initialize(nullptr, 0, &Allocate, &Reallocate, &Free, FMOD::kMemoryAll);
}

void RouteAudioEngineFiles(FMOD::System& system)
{
    FMOD_CHECK(system.setFileSystem(&Open, &Close, &Read, &Seek));
}
