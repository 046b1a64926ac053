#pragma once
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

struct ClassTypeRecord;
class Transform;
namespace Tessaly
{
class Component;
}

// What a sprite renderer's sprite tells a rect transform sizing itself to it.
struct SpriteMetrics
{
    float rectWidth;
    float rectHeight;
    float pixelsPerUnit;
    // In the sprite's local space, offset (0, 0), no flip.
    AABB bounds;
};

// What the transform layer needs of renderers, which are built above it and register this at
// start-up. Until then no game object has a renderer.
class RendererService
{
public:
    virtual ~RendererService() = default;
    // The renderer base class; components of it and of derived classes are renderers.
    virtual const ClassTypeRecord* GetRendererType() = 0;
    // Either of the transform-information and bounds dirty flags.
    virtual bool HasDirtyFlags(Tessaly::Component& renderer) = 0;
    // Refreshes the world matrix, the local bounds when dirty, and the world bounds; keeps the flags.
    virtual void UpdateTransformInfo(Tessaly::Component& renderer) = 0;
    virtual void ClearDirtyFlags(Tessaly::Component& renderer) = 0;
    virtual AABB GetLocalBounds(Tessaly::Component& renderer) = 0;
    virtual Matrix4x4f GetWorldMatrix(Tessaly::Component& renderer) = 0;
    // The renderer's own transform, or its static batch root's.
    virtual Transform* GetEffectiveTransform(Tessaly::Component& renderer) = 0;

    virtual const ClassTypeRecord* GetSpriteRendererType() = 0;
    // False when the sprite renderer's sprite reference does not resolve.
    virtual bool GetSprite(Tessaly::Component& spriteRenderer, SpriteMetrics& sprite) = 0;
};

// Null unregisters. The service must outlive its registration.
inline void SetRendererService(RendererService* service)
{
    ModuleServiceSlot<RendererService>::Set(service);
}
inline RendererService* GetRendererService()
{
    return ModuleServiceSlot<RendererService>::Get();
}
