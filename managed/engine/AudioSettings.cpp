#include "managed/engine/AudioSettings.h"

#include "Platform/Pravix/Interlocked.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::AudioSettings, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "AudioSettings")
{
    using TessalyEngine::AudioSettings;
    c.StaticField("OnAudioConfigurationChanged", &AudioSettings::OnAudioConfigurationChanged, pravix::kFieldPrivate);
    c.Method("InvokeOnAudioConfigurationChanged", &AudioSettings::InvokeOnAudioConfigurationChanged);
}
PRAVIX_DEFINE_CLASS(TessalyEngine::AudioConfigurationChangedHandler, TessalyEngine::AudioConfigurationChangedDelegate,
                    "TessalyEngine.dll", "TessalyEngine", "AudioConfigurationChangeHandler")
{
    c.DeclaringClass<TessalyEngine::AudioSettings>();
}

namespace TessalyEngine
{
void AudioSettings::AddOnAudioConfigurationChanged(AudioConfigurationChangedHandler* handler)
{
    CombineEventHandler(OnAudioConfigurationChanged, handler, false);
}

void AudioSettings::RemoveOnAudioConfigurationChanged(AudioConfigurationChangedHandler* handler)
{
    CombineEventHandler(OnAudioConfigurationChanged, handler, true);
}

void AudioSettings::InvokeOnAudioConfigurationChanged(bool deviceWasChanged)
{
    if (AudioConfigurationChangedHandler* handler = pravix::AtomicRead(OnAudioConfigurationChanged))
        handler->Invoke(deviceWasChanged);
}
} // namespace TessalyEngine
