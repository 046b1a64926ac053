#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Object.h"
#include "managed/engine/NamedDelegate.h"

namespace TessalyEngine
{
class AudioConfigurationChangedHandler;

// TessalyEngine.AudioSettings: the audio output's configuration-changed event.
class AudioSettings : public pravix::Object
{
    PRAVIX_OBJECT(AudioSettings, pravix::Object)
public:
    AudioSettings() = delete;

    // Lock-free; a handler added twice runs twice.
    static void AddOnAudioConfigurationChanged(AudioConfigurationChangedHandler* handler);
    static void RemoveOnAudioConfigurationChanged(AudioConfigurationChangedHandler* handler);
    // Called by name from the audio manager's update when the output configuration changed, with true
    // when the device changed; without a handler it does nothing.
    PRAVIX_STATIC_MESSAGE(void, InvokeOnAudioConfigurationChanged, bool deviceWasChanged);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    static inline pravix::Ref<AudioConfigurationChangedHandler> OnAudioConfigurationChanged;
};

using AudioConfigurationChangedDelegate = NamedDelegate<AudioConfigurationChangedHandler, void, bool>;

// TessalyEngine.AudioSettings/AudioConfigurationChangeHandler.
class AudioConfigurationChangedHandler : public AudioConfigurationChangedDelegate
{
    PRAVIX_OBJECT(AudioConfigurationChangedHandler, AudioConfigurationChangedDelegate)
public:
    AudioConfigurationChangedHandler() = default;
};
} // namespace TessalyEngine
