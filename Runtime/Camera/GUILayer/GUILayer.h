#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/GameCode/Behaviour.h"

class Camera;
class GUIElement;
class GlobalShaderState;

// The component that makes the camera of its game object draw the screen-space GUI elements after its
// scene and answer which element lies under a screen point. It is registered nowhere: the camera finds it
// among its game object's components. Its class keeps the GUI element registry. Main thread only.
class GUILayer : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(GUILayer)

public:
    static constexpr int32_t kClassID = 92;

    GUILayer(MemLabel label, ObjectCreationMode creationMode) : Behaviour(label, creationMode) {}

    void RegisterWithManagers() override {}
    void UnregisterFromManagers() override {}

    // The element under the screen point (pixels of the screen) with the largest local z, the lower
    // instance id on ties; null outside the camera's viewport and for elements on the layer that never
    // receives hits (2).
    GUIElement* HitTest(const Vector2f& screenPosition) const;
};

// Applies the queued registrations, then draws the elements on the culling mask's layers by ascending
// local z, with sRGB writing off.
void RenderGUIElements(const GUILayer& layer, uint32_t cullingMask, GlobalShaderState& passContext,
                       const Rectf& cameraPixelRect);

// The GUI step of a camera's render: its GUI layer, when enabled on the camera's game object, unless the
// render is a replacement-shader one or the camera is disabled outside a script-invoked render.
void RenderCameraGUILayer(Camera& camera, uint32_t renderFlags);
