#pragma once
#include "managed/engine/Behaviour.h"

namespace TessalyEngine
{
// TessalyEngine.AudioListener: the scripts' handle on the component that hears the scene's sounds.
class AudioListener : public Behaviour
{
    PRAVIX_OBJECT(AudioListener, Behaviour)
public:
    AudioListener() = default;
};
} // namespace TessalyEngine
