#include "Runtime/Audio/filter/AudioFilterDSPs.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Scripting/PravixBehaviour.h"

const char kFilterSharedWithListenerWarning[] =
    "GameObject has both an AudioSource and an AudioListener attached. While built-in filters like lowpass are "
    "instantiated separately, the custom script DSP filter components may only be used by either the AudioSource "
    "or AudioListener at a time. In this case it was attached to the AudioListener first, so it remains connected "
    "to this.";

AudioFilterDSPs CollectScriptFilterDSPs(const GameObject& gameObject, bool create)
{
    AudioFilterDSPs dsps;
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Tessaly::Component& component = gameObject.GetComponentAtIndex(i);
        if (!component.IsDerivedFrom(*PravixBehaviour::GetStaticTypeRecord()))
            continue;
        auto& behaviour = static_cast<PravixBehaviour&>(component);
        if (FMOD::DSP* dsp = create ? behaviour.GetOrCreateCustomFilterDSP() : behaviour.GetCustomFilterDSP())
            dsps.push_back(dsp);
    }
    return dsps;
}

AudioCustomFilter* FilterOfDSP(FMOD::DSP& dsp)
{
    void* userData = nullptr;
    if (dsp.getUserData(&userData) != FMOD::kOk)
        return nullptr;
    return static_cast<AudioCustomFilter*>(userData);
}

void ForEachScriptFilter(const GameObject& gameObject, void (*action)(AudioCustomFilter& filter))
{
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Tessaly::Component& component = gameObject.GetComponentAtIndex(i);
        if (!component.IsDerivedFrom(*PravixBehaviour::GetStaticTypeRecord()))
            continue;
        if (AudioCustomFilter* filter = static_cast<PravixBehaviour&>(component).GetCustomFilter())
            action(*filter);
    }
}
