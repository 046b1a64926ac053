#include "Runtime/Bindings/AudioBindings.h"

#include <cmath>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/clip/AudioClip.h"
#include "Runtime/Audio/source/AudioSource.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Pravix/AudioManagedTypeTable.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace
{
// The sample rate the deprecated delay of Play counts in.
constexpr double kPlayDelayRate = 44100.0;

AudioSource& SourceReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<AudioSource>(&self);
}

int32_t InstanceIDOrZero(pravix::Object* self)
{
    Object* native = ManagedObjectGetNative(self);
    return native != nullptr ? native->GetInstanceID() : 0;
}

void ScriptWarning(const char* message, pravix::Object* self)
{
    ReportMessage(message, 0, __FILE__, __LINE__, kLogScriptingWarning, InstanceIDOrZero(self));
}

void SendConfigurationChanged(bool deviceWasChanged)
{
    if (ScriptingManagerInstance() == nullptr)
        return;
    const ManagedMethodHandle method = GetAudioManagedTypeTable().invokeOnAudioConfigurationChanged;
    if (!method)
        return;
    ManagedInvocation invocation(method);
    invocation.AddBoolean(deviceWasChanged);
    ManagedObjectPtr raised = nullptr;
    invocation.Invoke(&raised);
}
} // namespace

float AudioClipGetLength(pravix::Object* self)
{
    return NativeObjectOrThrow<AudioClip>(&self)->GetLengthSeconds();
}

float AudioSourceGetVolume(pravix::Object* self)
{
    return SourceReceiver(self).GetVolume();
}

void AudioSourceSetVolume(pravix::Object* self, float volume)
{
    SourceReceiver(self).SetVolume(volume);
}

float AudioSourceGetPitch(pravix::Object* self)
{
    return SourceReceiver(self).GetPitch();
}

void AudioSourceSetPitch(pravix::Object* self, float pitch)
{
    if (std::isinf(pitch))
    {
        ScriptWarning("Attempt to set pitch to infinite value from script ignored!", self);
        return;
    }
    if (std::isnan(pitch))
    {
        ScriptWarning("Attempt to set pitch to NaN value from script ignored!", self);
        return;
    }
    SourceReceiver(self).SetPitch(pitch);
}

pravix::Object* AudioSourceGetClip(pravix::Object* self)
{
    AudioClip* clip = SourceReceiver(self).GetClip();
    return clip != nullptr ? GetOrCreateManagedWrapper(clip) : nullptr;
}

void AudioSourceSetClip(pravix::Object* self, pravix::Object* clip)
{
    SourceReceiver(self).SetClip(NativeOrNull<AudioClip>(clip));
}

void AudioSourcePlay(pravix::Object* self, uint64_t delay)
{
    if (delay != 0)
        ScriptWarning("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                      self);
    // A negative start time starts that many seconds from now; 0 gives -0, at once.
    SourceReceiver(self).Play(static_cast<double>(delay) * (-1.0 / kPlayDelayRate));
}

void AudioSourcePlayDelayed(pravix::Object* self, float delay)
{
    AudioSource& source = SourceReceiver(self);
    source.Play(delay < 0.0f ? 0.0 : -static_cast<double>(delay));
}

void AudioSourceStop(pravix::Object* self)
{
    SourceReceiver(self).Stop(true);
}

bool AudioSourceGetIsPlaying(pravix::Object* self)
{
    return SourceReceiver(self).IsPlaying();
}

void AudioSourcePlayOneShot(pravix::Object* self, pravix::Object* clip, float volumeScale)
{
    AudioClip* native = NativeOrNull<AudioClip>(clip);
    if (native == nullptr)
        return;
    SourceReceiver(self).PlayOneShot(*native, volumeScale);
}

void AudioSourceSetLoop(pravix::Object* self, bool loop)
{
    SourceReceiver(self).SetLoop(loop);
}

void AudioSourceSetPlayOnAwake(pravix::Object* self, bool playOnAwake)
{
    SourceReceiver(self).SetPlayOnAwake(playOnAwake);
}

void AudioSourceSetPriority(pravix::Object* self, int32_t priority)
{
    SourceReceiver(self).SetPriority(priority);
}

void InstallAudioConfigurationChangedCall()
{
    AudioManager::SetManagedConfigurationChangedCall(&SendConfigurationChanged);
}
