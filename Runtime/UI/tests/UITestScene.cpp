#include "Runtime/UI/tests/UITestScene.h"

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/RectTransform.h"

namespace uitest
{
ClassTypeRecord HierarchyListener::s_TypeRecord;

void HierarchyListener::RegisterObjectClass()
{
    ClassRegistration registration = MakeClassRegistration<HierarchyListener>(&Tessaly::Component::s_TypeRecord, 390,
                                                                              "HierarchyListener", "", false);
    registration.staticInitialize = &HierarchyListener::StaticInitialize;
    GetTypeRegistry().RegisterClass(registration);
}

void HierarchyListener::StaticInitialize()
{
    GetMessageRegistry().RegisterHandler(
        s_TypeRecord, kOnCanvasHierarchyChanged,
        [](Object* receiver, int32_t, MessageData*) { static_cast<HierarchyListener*>(receiver)->heard++; }, nullptr);
}

Scene::~Scene()
{
    for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it)
        DestroyGameObjectHierarchy(**it);
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        Object::DestroyAndFree(*it);
}

GameObject& Scene::Add(GameObject* parent, const Vector3f& localPosition, bool rect)
{
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->ResetToDefaults();
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    const ClassTypeRecord* type = rect ? UI::RectTransform::GetStaticTypeRecord() : Transform::GetStaticTypeRecord();
    auto* transform = static_cast<Transform*>(Object::Produce(type, 0, kMemBaseObject, kCreateObjectDefault));
    transform->ResetToDefaults();
    gameObject->AttachComponent(*transform);
    if (parent != nullptr)
        transform->SetParent(&TransformOf(*parent), kLocalPositionStays);
    else
        m_Roots.push_back(gameObject);
    transform->SetLocalPosition(localPosition);
    gameObject->Activate();
    return *gameObject;
}

Transform& Scene::TransformOf(GameObject& gameObject)
{
    return *static_cast<Transform*>(gameObject.GetComponentOfType(*Transform::GetStaticTypeRecord()));
}

Mesh& Scene::Quad(float x, float y, float w, float h, ColorRGBA32 color, int subMeshes)
{
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(mesh);
    const Vector3f positions[4] = {Vector3f(x, y, 0), Vector3f(x + w, y, 0), Vector3f(x + w, y + h, 0),
                                   Vector3f(x, y + h, 0)};
    const ColorRGBA32 colors[4] = {color, color, color, color};
    const float uvs[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    EXPECT_TRUE(mesh->SetVertices(positions, 4));
    EXPECT_TRUE(mesh->SetColors32(colors, 4));
    EXPECT_TRUE(mesh->SetUVs(0, uvs, 2, 4));
    mesh->SetSubMeshCount(static_cast<size_t>(subMeshes), false);
    const int32_t clockwise[6] = {0, 2, 1, 0, 3, 2};
    for (int s = 0; s < subMeshes; ++s)
        EXPECT_TRUE(mesh->SetIndices(clockwise, 6, static_cast<size_t>(s), kPrimitiveTriangles, 0));
    return *mesh;
}

Material& Scene::NewMaterial(Shader* shader)
{
    Material* material = shader != nullptr
                             ? Material::CreateFromShader(*shader, 0)
                             : Material::CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    m_Objects.push_back(material);
    return *material;
}
Texture2D& Scene::NewTexture()
{
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    m_Objects.push_back(texture);
    return *texture;
}
} // namespace uitest
