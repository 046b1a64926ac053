#pragma once
#include <cstdint>

#include "managed/engine/PravixBehaviour.h"
#include "managed/game/core/GameGenericList.h"

namespace Game
{
// The top of an interface hierarchy. Enabled roots are listed, so a message can reach every interface.
class KiteRoot : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteRoot, TessalyEngine::PravixBehaviour)
public:
    KiteRoot() = default;

    // Sends the message, no receiver required, to every live root's object and everything below it.
    static void Broadcast(pravix::String* message);

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);

    // How the root's virtual pixels follow the screen.
    enum ScalingStyle : int32_t
    {
        // One virtual pixel per screen pixel.
        kPixelSize = 0,
        // The root keeps manualHeight virtual pixels, within the minimum and maximum, whatever the screen.
        kFixedHeight = 1,
        // Fixed height on mobile screens; this shell is a mobile one, so it is the fixed height.
        kFixedHeightOnMobiles = 2,
    };

    // The root's height in virtual pixels for the current screen.
    int32_t GetActiveHeight() const;
    // Screen pixels times this are the root's virtual pixels; 1 before the screen has a height.
    float GetPixelSizeAdjustment() const;

    // Roots built for 3D get style 1, flat ones 0.
    PRAVIX_FIELD(scalingStyle, pravix::kFieldPublic, int32_t) = kPixelSize;
    PRAVIX_FIELD(manualHeight, pravix::kFieldPublic, int32_t) = 720;
    PRAVIX_FIELD(minimumHeight, pravix::kFieldPublic, int32_t) = 320;
    PRAVIX_FIELD(maximumHeight, pravix::kFieldPublic, int32_t) = 1536;

    static inline pravix::Ref<GameGenericList<pravix::Ref<KiteRoot>>> list;
};
} // namespace Game
