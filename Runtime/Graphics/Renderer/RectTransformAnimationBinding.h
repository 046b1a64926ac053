#pragma once

// Registers the rect transform's binding of the float curve "m_LocalPosition.z" with the animation module
// when it is there; the clean-up frees it. Module start-up and clean-up.
void RegisterRectTransformAnimationBinding();
void UnregisterRectTransformAnimationBinding();
