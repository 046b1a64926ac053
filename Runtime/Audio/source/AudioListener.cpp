#include "Runtime/Audio/source/AudioListener.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Audio/filter/AudioCustomFilter.h"
#include "Runtime/Audio/filter/AudioFilterDSPs.h"
#include "Runtime/Audio/source/AudioMotion.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr float kSmallestDirection = 1e-5f;

FMOD::Vector Direction(const Transform& transform, const Vector3f& local)
{
    const Vector3f world = transform.TransformDirection(local);
    const float length = Magnitude(world);
    if (length <= kSmallestDirection)
        return FMOD::Vector{0.0f, 0.0f, 0.0f};
    return FMOD::Vector{world.x / length, world.y / length, world.z / length};
}
} // namespace

ClassTypeRecord AudioListener::s_TypeRecord;

void AudioListener::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<AudioListener>(&AudioBehaviour::s_TypeRecord, kClassID, "AudioListener", "", false);
    registration.staticInitialize = &AudioListener::StaticInitialize;
    GetTypeRegistry().RegisterClass(registration);
}

// A script added to the game object brings its filter in.
void AudioListener::StaticInitialize()
{
    GetMessageRegistry().RegisterHandler(
        s_TypeRecord, kOnDidAddComponent,
        [](Object* receiver, int32_t, MessageData*) { static_cast<AudioListener*>(receiver)->ApplyFilters(); },
        FindTypeByName("Component"));
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(AudioListener)

void AudioListener::Update()
{
    Update3D();
}

// Without rigid bodies, fixed steps measure motion like frames do.
void AudioListener::FixedUpdate()
{
    Update3D();
}

void AudioListener::RegisterWithManagers()
{
    AudioManager* manager = GetAudioManager();
    if (manager == nullptr)
        return;
    m_LastPosition = GetComponentTransform(*this).GetPosition();
    manager->AddAudioListener(*this);
    ApplyFilters();
    Update3D();
}

void AudioListener::ApplyFilters()
{
    AudioManager* manager = GetAudioManager();
    FMOD::ChannelGroup* group = manager != nullptr ? manager->GetChannelGroup_FX_IgnoreVolume() : nullptr;
    if (group == nullptr)
        return;
    for (FMOD::DSP* dsp : CollectScriptFilterDSPs(GetGameObject(), true))
    {
        AudioCustomFilter* filter = FilterOfDSP(*dsp);
        if (filter == nullptr)
            continue;
        if (filter->GetOwnerSource() != nullptr)
        {
            ReportMessage(kFilterSharedWithListenerWarning, 0, __FILE__, __LINE__, kLogScriptingWarning,
                          GetInstanceID());
            continue;
        }
        filter->SetOwnerListener(this);
        FMOD_CHECK(dsp->remove());
        FMOD_CHECK(group->addDSP(dsp));
    }
}

void AudioListener::ReleaseFilters()
{
    ForEachScriptFilter(GetGameObject(), [](AudioCustomFilter& filter) { filter.ReleaseDSP(); });
}

void AudioListener::UnregisterFromManagers()
{
    if (AudioManager* manager = GetAudioManager())
        manager->RemoveAudioListener(*this);
}

void AudioListener::Update3D()
{
    const AudioManager* manager = GetAudioManager();
    FMOD::System* system = manager != nullptr ? manager->GetFMODSystem() : nullptr;
    const Transform& transform = GetComponentTransform(*this);
    const Vector3f position = transform.GetPosition();
    m_LastVelocity = MotionVelocity(m_LastPosition, position);
    if (system != nullptr)
    {
        const FMOD::Vector at = ToFMOD(position);
        const FMOD::Vector velocity = ToFMOD(m_LastVelocity);
        const FMOD::Vector forward = Direction(transform, Vector3f(0.0f, 0.0f, 1.0f));
        const FMOD::Vector up = Direction(transform, Vector3f(0.0f, 1.0f, 0.0f));
        FMOD_CHECK(system->set3DListenerAttributes(0, &at, &velocity, &forward, &up));
    }
    m_LastPosition = position;
}
