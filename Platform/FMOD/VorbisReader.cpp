#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "Platform/FMOD/Decoded.h"

namespace FMOD
{
namespace
{
struct MemoryFile
{
    const uint8_t* bytes;
    size_t size;
    size_t at;
};

size_t Read(void* buffer, size_t size, size_t count, void* source)
{
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0)
        return 0;
    const size_t items = std::min(count, (file->size - file->at) / size);
    std::memcpy(buffer, file->bytes + file->at, items * size);
    file->at += items * size;
    return items;
}

int Seek(void* source, ogg_int64_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? ogg_int64_t(file->at)
                                                  : ogg_int64_t(file->size);
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(file->size))
        return -1;
    file->at = size_t(to);
    return 0;
}

long Tell(void* source)
{
    return long(static_cast<MemoryFile*>(source)->at);
}

// Frames decoded at once; the buffer grows by doubling so a long sound costs few reallocations.
constexpr int kReadFrames = 4096;
} // namespace

Result ReadVorbis(const uint8_t* bytes, size_t size, int maxchannels, FloatBuffer& samples, Decoded& decoded)
{
    MemoryFile file{bytes, size, 0};
    OggVorbis_File vorbis;
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0)
        return kErrFormat;
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (!info || info->channels < 1 || info->channels > maxchannels || info->rate <= 0)
    {
        ov_clear(&vorbis);
        return kErrFormat;
    }
    const int channels = info->channels;
    size_t frames = 0;
    Result result = kOk;
    int section = 0;
    for (;;)
    {
        float** pcm = nullptr;
        const long got = ov_read_float(&vorbis, &pcm, kReadFrames, &section);
        if (got == OV_HOLE)
            continue;
        if (got < 0)
        {
            result = kErrFormat;
            break;
        }
        if (got == 0)
            break;
        // A chained stream may change its channel count; this engine keeps one count per sound.
        const vorbis_info* current = ov_info(&vorbis, section);
        if (!current || current->channels != channels)
        {
            result = kErrFormat;
            break;
        }
        const size_t needed = (frames + size_t(got)) * channels;
        if (needed > kMaxVorbisSamples)
        {
            result = kErrFormat;
            break;
        }
        if (needed > samples.Size() &&
            !samples.Resize(std::min(kMaxVorbisSamples, std::max(needed, samples.Size() * 2))))
        {
            result = kErrMemory;
            break;
        }
        float* out = samples.Data() + frames * channels;
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < channels; ++c)
                *out++ = pcm[c][i];
        frames += size_t(got);
    }
    decoded.frequency = static_cast<float>(info->rate);
    ov_clear(&vorbis);
    if (result != kOk)
        return result;
    if (frames == 0 || !samples.Resize(frames * channels))
        return frames == 0 ? kErrFormat : kErrMemory;
    decoded.channels = channels;
    decoded.frames = static_cast<unsigned>(frames);
    return kOk;
}
} // namespace FMOD
