#include "Runtime/Audio/source/AudioSource.h"

#include <algorithm>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

namespace
{
constexpr float kMinMaxDistanceGap = 1e-6f;

void SetSingleKey(AnimationCurve& curve, float value)
{
    const AnimationCurve::Key key(0, value, 0, 0);
    curve.Assign(&key, &key + 1);
}

// An empty curve gets its default keys; a curve of one key keeps it within the value's range.
void RepairCurve(AnimationCurve& curve, float emptyValue, float highest)
{
    if (curve.GetKeyCount() == 0)
        SetSingleKey(curve, emptyValue);
    else if (curve.GetKeyCount() == 1)
        SetSingleKey(curve, std::clamp(curve.GetKey(0).value, 0.0f, highest));
}
} // namespace

ClassTypeRecord AudioSource::s_TypeRecord;

void AudioSource::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<AudioSource>(&AudioBehaviour::s_TypeRecord, kClassID, "AudioSource", "", false);
    registration.staticInitialize = &AudioSource::StaticInitialize;
    GetTypeRegistry().RegisterClass(registration);
}

// A script added to the game object brings its filter in.
void AudioSource::StaticInitialize()
{
    GetMessageRegistry().RegisterHandler(
        s_TypeRecord, kOnDidAddComponent,
        [](Object* receiver, int32_t, MessageData*) { static_cast<AudioSource*>(receiver)->AttachFilterDSPs(); },
        FindTypeByName("Component"));
}

AudioSource::AudioSource(MemLabel label, ObjectCreationMode creationMode) : AudioBehaviour(label, creationMode)
{
    SetSingleKey(m_PanLevelCustomCurve, 1);
    SetSingleKey(m_SpreadCustomCurve, 0);
    SetSingleKey(m_ReverbZoneMixCustomCurve, 1);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(AudioSource)

void AudioSource::CheckConsistency()
{
    AudioBehaviour::CheckConsistency();
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Priority = std::clamp(m_Priority, int32_t(0), int32_t(256));
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + kMinMaxDistanceGap);
    if (m_RolloffCustomCurve.GetKeyCount() == 0)
    {
        const AnimationCurve::Key keys[] = {{0, 1, 0, 0}, {1, 0, 0, 0}};
        m_RolloffCustomCurve.Assign(keys, keys + 2);
    }
    RepairCurve(m_PanLevelCustomCurve, 0, 1);
    RepairCurve(m_SpreadCustomCurve, 0, 1);
    RepairCurve(m_ReverbZoneMixCustomCurve, 1, 1.1f);
    if (m_LoadedFromOlderVersion)
    {
        // Older sources were 2D unless their clip asked for 3D.
        const AudioClip* clip = m_AudioClip.Dereference();
        if (clip != nullptr && !clip->m_Legacy3D)
        {
            if (m_PanLevelCustomCurve.GetKeyCount() == 1)
                SetSingleKey(m_PanLevelCustomCurve, 0);
            if (m_ReverbZoneMixCustomCurve.GetKeyCount() == 1)
                SetSingleKey(m_ReverbZoneMixCustomCurve, 0);
        }
    }
}

void AudioSource::ResetToDefaults()
{
    AudioBehaviour::ResetToDefaults();
    m_PlayOnAwake = true;
    m_Volume = 1;
    m_Pitch = 1;
    m_Loop = m_Mute = m_Spatialize = m_SpatializePostEffects = false;
    m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    m_Priority = 128;
    m_DopplerLevel = 1;
    m_MinDistance = 1;
    m_MaxDistance = 500;
    m_Pan2D = 0;
    m_RolloffMode = kRolloffLogarithmic;
    for (AnimationCurve* curve :
         {&m_RolloffCustomCurve, &m_PanLevelCustomCurve, &m_SpreadCustomCurve, &m_ReverbZoneMixCustomCurve})
        curve->RemoveKeys(0, curve->GetKeyCount());
    CheckConsistency();
}

void AudioSource::NormaliseCurveTimes()
{
    if (m_MaxDistance <= 0)
        return;
    for (AnimationCurve* curve : {&m_RolloffCustomCurve, &m_PanLevelCustomCurve, &m_SpreadCustomCurve})
        curve->ScaleTime(1 / m_MaxDistance);
}
