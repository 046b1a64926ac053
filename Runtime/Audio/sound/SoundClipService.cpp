#include "Runtime/Audio/sound/SoundClipService.h"

namespace
{
const SoundClipService* s_Service = nullptr;
}

void SetSoundClipService(const SoundClipService* service)
{
    s_Service = service;
}

const SoundClipService* GetSoundClipService()
{
    return s_Service;
}

int32_t SoundClipInstanceID(const SampleClip* clip)
{
    return clip != nullptr && s_Service != nullptr ? s_Service->instanceID(*clip) : 0;
}
