#pragma once
#include <vector>

#include "Platform/FMOD/AudioEngine.h"

class AudioCustomFilter;
class GameObject;

using AudioFilterDSPs = std::vector<FMOD::DSP*>;

// The units of the game object's script filters in component order; with create, those not made yet
// are made.
AudioFilterDSPs CollectScriptFilterDSPs(const GameObject& gameObject, bool create);
// The filter whose unit it is, from the unit's user data.
AudioCustomFilter* FilterOfDSP(FMOD::DSP& dsp);

// A listener and a source on one game object cannot share a script filter.
extern const char kFilterSharedWithListenerWarning[];

// Calls action on every script component's existing filter, in component order.
void ForEachScriptFilter(const GameObject& gameObject, void (*action)(AudioCustomFilter& filter));
