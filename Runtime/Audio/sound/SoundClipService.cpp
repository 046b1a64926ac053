#include "Runtime/Audio/sound/SoundClipService.h"

namespace
{
using SoundClipServiceSlot = ModuleServiceSlot<const SoundClipService>;
}

int32_t SoundClipInstanceID(const SampleClip* clip)
{
    return clip != nullptr && SoundClipServiceSlot::Get() != nullptr ? SoundClipServiceSlot::Get()->instanceID(*clip)
                                                                     : 0;
}
