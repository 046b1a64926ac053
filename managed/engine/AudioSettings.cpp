#include "managed/engine/AudioSettings.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Interlocked.h"

ENGINE_CLASS(AudioSettings, pravix::Object)
{
    using TessalyEngine::AudioSettings;
    c.StaticField("OnAudioConfigurationChanged", &AudioSettings::OnAudioConfigurationChanged, pravix::kFieldPrivate);
}
ENGINE_CLASS_NAMED(TessalyEngine::AudioConfigurationChangedHandler, TessalyEngine::AudioConfigurationChangedDelegate,
                   "TessalyEngine", "AudioConfigurationChangeHandler")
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
