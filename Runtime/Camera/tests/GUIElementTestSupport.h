#pragma once
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/GUILayer/GUILayer.h"
#include "Runtime/Camera/GUILayer/GUITexture.h"
#include "Runtime/Camera/tests/CameraObjects.h"
#include "Runtime/Transform/Transform.h"

namespace guielementtest
{
// A GUI texture on an active game object of its own, placed by its transform (viewport units) and inset
// (pixels). Destroy the game object's hierarchy to free it.
inline GUITexture* NewGUITexture(const Vector3f& position, const Vector3f& scale, const Rectf& inset,
                                 uint32_t layer = 0)
{
    Transform* transform = nullptr;
    GameObject* gameObject = NewGameObjectWithTransform(&transform);
    transform->SetLocalPosition(position);
    transform->SetLocalScale(scale);
    gameObject->SetLayer(layer);
    auto* element = static_cast<GUITexture*>(
        Object::Produce(GUITexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    element->ResetToDefaults();
    element->m_PixelInset = inset;
    gameObject->AttachComponent(*element);
    gameObject->Activate();
    return element;
}

// Over the pixels [x, x + width) × [y, y + height) of a camera rectangle of the given size, at local z.
inline GUITexture* NewGUITextureOverPixels(float x, float y, float width, float height, float z,
                                           const Rectf& cameraPixelRect, uint32_t layer = 0)
{
    return NewGUITexture(Vector3f(0.5f, 0.5f, z), Vector3f(1.0f, 1.0f, 1.0f),
                         Rectf(x, y, width - cameraPixelRect.width, height - cameraPixelRect.height), layer);
}

inline GUILayer* AddGUILayer(GameObject& cameraObject)
{
    auto* layer = static_cast<GUILayer*>(
        Object::Produce(GUILayer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    layer->ResetToDefaults();
    cameraObject.AttachComponent(*layer);
    return layer;
}
} // namespace guielementtest
