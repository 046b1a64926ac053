#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Renderer.h"

namespace Game
{
class HelmDevice;

// A player of the local join scene bound to one controller: its colour shows which of the device's four
// action buttons is held, and it turns with the device's most recently moved stick. Unbound it shows a
// translucent white and stays still.
class DeviceColorPlayer : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DeviceColorPlayer, TessalyEngine::PravixBehaviour)
public:
    DeviceColorPlayer() = default;

    // Caches the renderer before the first update.
    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Update);
    HelmDevice* GetBoundDevice() const { return BoundDevice; }
    void SetBoundDevice(HelmDevice* device) { BoundDevice = device; }
    // The first held of green, red, blue and yellow, else white.
    TessalyEngine::Color ColorFromButtons();

    PRAVIX_FIELD(BoundDevice, pravix::kFieldPublic, pravix::Ref<HelmDevice>);
    PRAVIX_FIELD(BodyRenderer, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Renderer>);
};
} // namespace Game
