#include "managed/engine/AudioListener.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::AudioListener, TessalyEngine::Behaviour, "TessalyEngine.dll", "TessalyEngine",
                    "AudioListener")
{
}
