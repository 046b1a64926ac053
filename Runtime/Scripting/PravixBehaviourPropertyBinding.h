#pragma once

class IAnimation;

// Makes a script component's enabled state animatable: float curves on "m_Enabled" of class 114 switch
// the behaviour on beyond ±0.001. Registered with the animation module once its interface exists.
void RegisterPravixBehaviourPropertyBinding(IAnimation& animation);
