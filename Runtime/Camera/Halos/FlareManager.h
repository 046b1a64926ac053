#pragma once
#include <cstdint>
#include <map>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3.h"

class Camera;
class Material;

// One lens flare the lights keep.
struct FlareSlot
{
    ColorRGBAf color;
    // The direction of a directional light, else the light's position.
    Vector3f position;
    // Instance id of the flare asset.
    int32_t asset;
    uint32_t layerMask;
    uint32_t ignoredLayers;
    float brightness;
    float fadeSpeed;
    uint8_t directional;
    uint8_t inUse;
};

// The process's flares and, per camera with a flare layer, each flare's brightness as that camera sees it.
// Main thread only.
class FlareManager
{
public:
    // Made on first use, destroyed at shut-down.
    static FlareManager& Get();

    // Reuses the first slot out of use, else appends one; every camera's brightness of it starts at 0.
    int32_t AddFlare();
    // The light's side when it stops showing its flare: the slot may be reused.
    void FreeFlare(int32_t index);
    // The camera's brightness array is made anew, one 0 per slot.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    // The flare pass of the current camera, with the graphics settings' flare shader.
    void RenderFlares();

    const dynamic_array<FlareSlot>& GetFlares() const { return m_Flares; }
    // Null when the camera has no flare layer registered.
    const dynamic_array<float>* GetBrightness(const Camera& camera) const;

private:
    std::map<const Camera*, dynamic_array<float>> m_Brightness;
    dynamic_array<FlareSlot> m_Flares{kMemRenderer};
    Material* m_Material = nullptr;
};

// Frees the manager made on first use; module clean-up.
void DestroyFlareManager();
