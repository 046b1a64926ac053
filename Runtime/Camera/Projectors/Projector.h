#pragma once
#include <cstdint>

class Transform;

// What the render node queue reads of a projector, a behaviour on a game object. No component here
// makes one: the camera list's map holds whatever registers with it, by the render queue its node runs at.
struct Projector
{
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    // Degrees.
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    bool orthographic = false;
    float orthographicSize = 2.0f;
    // Receivers on these layers are not drawn again.
    uint32_t ignoreLayers = 0;
    int32_t materialID = 0;
    // The projector's own transform; its game object's layer is the one the camera must cull in.
    Transform* transform = nullptr;
};
