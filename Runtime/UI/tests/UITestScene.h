#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"

class Material;
class Mesh;
class Shader;
class Texture2D;
class Transform;

namespace uitest
{
// Counts the "OnCanvasHierarchyChanged" messages its game object hears. Registered by the tests' start-up.
class HierarchyListener : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(HierarchyListener)

public:
    HierarchyListener(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}
    int heard = 0;

private:
    static void StaticInitialize();
};

// Game objects, meshes and materials a test builds, destroyed with the scene: hierarchies of game
// objects with transforms (rect transforms where asked), canvas components awoken as loading would,
// and quad meshes in pixels.
class Scene
{
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& Add(GameObject* parent, const Vector3f& localPosition = Vector3f(0, 0, 0), bool rect = false);
    template <class T> T& Attach(GameObject& gameObject)
    {
        auto* component =
            static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject.AttachComponent(*component);
        component->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return *component;
    }
    static Transform& TransformOf(GameObject& gameObject);

    // A quad of the corners (x, y) to (x + w, y + h) in the given colour, as sub-mesh 0, wound as the
    // engine's front faces; each further sub-mesh repeats it.
    Mesh& Quad(float x, float y, float w, float h, ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255),
               int subMeshes = 1);
    // A material of no shader, or of the given one.
    Material& NewMaterial(Shader* shader = nullptr);
    // A texture object without pixels.
    Texture2D& NewTexture();

private:
    std::vector<GameObject*> m_Roots;
    std::vector<Object*> m_Objects;
};
} // namespace uitest
