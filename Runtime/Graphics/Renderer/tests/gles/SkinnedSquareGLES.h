#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace rendererglestest
{
template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

// A 20 × 20 pixel square at the origin (faces of both windings) in one flat colour, skinned by two bones
// with identity bind poses: its bottom corners follow the first bone, its top corners both half and half.
// The skinned mesh tests pose it their own ways and check where the device draws it.
class SkinnedSquareGLES : public testing::Test
{
protected:
    // The shader, its material and the square, whose bones carry these name hashes.
    void MakeSquare(uint32_t firstBoneHash, uint32_t secondBoneHash);
    // An active game object with a transform at the position, destroyed at tear-down.
    GameObject* NewGameObject(const char* name, GameObject* parent, const Vector3f& position);
    // The square's renderer on the object, in the skinning list.
    void AttachSkinnedRenderer(GameObject& holder);
    // Destroys the objects, then the square; a fixture with more to release in between calls both itself.
    void TearDown() override;
    void DestroyGameObjects();
    void DestroySquare();

    // The frame's skinning pass, then the renderer's node drawn as the render loop draws a node alone.
    std::vector<uint8_t> SkinAndDraw();
    // Every pixel inside [left, right) × [bottom, top) is the material's colour, every other one black;
    // a wrong frame is written beside the test's temporary files under its name.
    static void ExpectRect(const std::vector<uint8_t>& pixels, int left, int bottom, int right, int top,
                           const std::string& name);

    Shader* shader = nullptr;
    Material* material = nullptr;
    Mesh* mesh = nullptr;
    std::vector<GameObject*> gameObjects;
    SkinnedMeshRenderer* skinned = nullptr;
};
} // namespace rendererglestest
