#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/GameCode/Behaviour.h"

class GlobalShaderState;

// The base of the screen-space GUI components: an element is placed by its transform in viewport units
// and drawn by the GUI layer of every camera whose culling mask holds its layer. Enabled elements are in
// the GUI element registry. Main thread only.
class GUIElement : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(GUIElement)

public:
    static constexpr int32_t kClassID = 133;

    GUIElement(MemLabel label, ObjectCreationMode creationMode) : Behaviour(label, creationMode) {}

    void RegisterWithManagers() override;
    void UnregisterFromManagers() override;

    // Draws in the pixels of the camera's rectangle, with the pass context's keywords.
    virtual void RenderGUIElement(const Rectf& cameraPixelRect, GlobalShaderState& passContext) = 0;
    // The element's rectangle in the pixels of the camera's rectangle.
    virtual Rectf GetScreenRect(const Rectf& cameraPixelRect) = 0;

    // The local z of the transform, which orders drawing and picks hits; 0 without a transform.
    float GetLocalDepth() const;
};
