#pragma once
#include <vector>

#include "Platform/FMOD/AudioEngine.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Scripting/PravixBehaviour.h"

class AudioCustomFilter;

using AudioFilterDSPs = std::vector<FMOD::DSP*>;

// The units of the game object's script filters in component order; with create, those not made yet
// are made.
AudioFilterDSPs CollectScriptFilterDSPs(const GameObject& gameObject, bool create);
// The filter whose unit it is, from the unit's user data.
AudioCustomFilter* FilterOfDSP(FMOD::DSP& dsp);

// A listener and a source on one game object cannot share a script filter.
extern const char kFilterSharedWithListenerWarning[];

// Calls f on every script component's existing filter, in component order.
template <class F> void ForEachScriptFilter(const GameObject& gameObject, F&& f)
{
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Tessaly::Component& component = gameObject.GetComponentAtIndex(i);
        if (!component.IsDerivedFrom(*PravixBehaviour::GetStaticTypeRecord()))
            continue;
        if (AudioCustomFilter* filter = static_cast<PravixBehaviour&>(component).GetCustomFilter())
            f(*filter);
    }
}
