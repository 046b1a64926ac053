#include "Platform/FMOD/SoundOpener.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Platform/FMOD/Decoded.h"
#include "Platform/FMOD/Sound.h"
#include "Platform/FMOD/System.h"

namespace FMOD
{
namespace
{
// The engine's own file access, for a system given no file callbacks.
Result OpenFile(const char* name, unsigned* filesize, void** handle, void**)
{
    FILE* file = std::fopen(name, "rb");
    if (!file)
        return kErrFileNotFound;
    if (std::fseek(file, 0, SEEK_END) != 0)
    {
        std::fclose(file);
        return kErrFileBad;
    }
    const long size = std::ftell(file);
    if (size < 0 || size > long(0xffffffffu) || std::fseek(file, 0, SEEK_SET) != 0)
    {
        std::fclose(file);
        return kErrFileBad;
    }
    *filesize = static_cast<unsigned>(size);
    *handle = file;
    return kOk;
}

Result CloseFile(void* handle, void*)
{
    return std::fclose(static_cast<FILE*>(handle)) == 0 ? kOk : kErrFileBad;
}

Result ReadFromFile(void* handle, void* buffer, unsigned sizebytes, unsigned* bytesread, void*)
{
    FILE* file = static_cast<FILE*>(handle);
    *bytesread = static_cast<unsigned>(std::fread(buffer, 1, sizebytes, file));
    if (*bytesread == sizebytes)
        return kOk;
    return std::ferror(file) ? kErrFileBad : kErrFileEof;
}

Result SeekFile(void* handle, unsigned pos, void*)
{
    return std::fseek(static_cast<FILE*>(handle), long(pos), SEEK_SET) == 0 ? kOk : kErrFileBad;
}

bool Starts(const uint8_t* bytes, size_t size, const char* magic)
{
    return size >= 4 && std::memcmp(bytes, magic, 4) == 0;
}
} // namespace

Result SoundOpener::ReadFile(System& system, Sound& sound, uint8_t*& bytes, size_t& size)
{
    FileOpenCallback open = system.m_FileOpen ? system.m_FileOpen : OpenFile;
    FileCloseCallback close = system.m_FileOpen ? system.m_FileClose : CloseFile;
    FileReadCallback read = system.m_FileOpen ? system.m_FileRead : ReadFromFile;
    FileSeekCallback seek = system.m_FileOpen ? system.m_FileSeek : SeekFile;

    unsigned fileSize = 0;
    void* handle = nullptr;
    void* userdata = nullptr;
    if (Result result = open(sound.m_Source.data(), &fileSize, &handle, &userdata))
        return result;
    Result result = kOk;
    const MemoryType type = (sound.m_Mode & kModeCreateStream) ? kMemoryStreamFile : kMemoryNormal;
    if (sound.m_FileOffset > fileSize)
        result = kErrFileEof;
    else
    {
        // Only the bytes the file has are asked for, whatever length the caller gave.
        const size_t available = fileSize - sound.m_FileOffset;
        const size_t wanted = sound.m_Length && sound.m_Length < available ? sound.m_Length : available;
        bytes = static_cast<uint8_t*>(Allocate(wanted, type));
        if (!bytes)
            result = kErrMemory;
        else if (sound.m_FileOffset)
            result = seek(handle, sound.m_FileOffset, userdata);
        size = 0;
        while (result == kOk && size < wanted)
        {
            const size_t chunk = std::min<size_t>(wanted - size, system.m_FileBufferSize);
            unsigned got = 0;
            result = read(handle, bytes + size, static_cast<unsigned>(chunk), &got, userdata);
            size += std::min<size_t>(got, chunk);
            if (result == kErrFileEof)
            {
                // A file shorter than it said it was: the decoder judges what is there.
                result = kOk;
                break;
            }
        }
    }
    const Result closed = close ? close(handle, userdata) : kOk;
    if (result == kOk)
        result = closed;
    if (result != kOk)
    {
        Free(bytes, type);
        bytes = nullptr;
    }
    return result;
}

Result SoundOpener::Open(System& system, Sound& sound)
{
    if (sound.m_Type == kSoundTypeContainer)
        return kErrFormat;
    uint8_t* owned = nullptr;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    if (sound.m_FromMemory)
    {
        bytes = reinterpret_cast<const uint8_t*>(sound.m_Source.data());
        size = sound.m_Source.size();
    }
    else
    {
        if (Result result = ReadFile(system, sound, owned, size))
            return result;
        bytes = owned;
    }

    Decoded decoded;
    Result result = kErrFormat;
    const bool wav =
        sound.m_Type == kSoundTypeWav || (sound.m_Type == kSoundTypeUnknown && Starts(bytes, size, "RIFF"));
    const bool ogg =
        sound.m_Type == kSoundTypeOggVorbis || (sound.m_Type == kSoundTypeUnknown && Starts(bytes, size, "OggS"));
    if (wav)
        result = ReadWav(bytes, size, system.m_MaxInputChannels, sound.m_Samples, decoded);
    else if (ogg)
        result = ReadVorbis(bytes, size, system.m_MaxInputChannels, sound.m_Samples, decoded);
    Free(owned, (sound.m_Mode & kModeCreateStream) ? kMemoryStreamFile : kMemoryNormal);
    Vec<char>().swap(sound.m_Source);
    if (result != kOk)
        return result;
    sound.m_Channels = decoded.channels;
    sound.m_Frames = decoded.frames;
    sound.m_Frequency = decoded.frequency;
    sound.m_LoopStart = 0;
    sound.m_LoopEnd = decoded.frames - 1;
    return kOk;
}
} // namespace FMOD
