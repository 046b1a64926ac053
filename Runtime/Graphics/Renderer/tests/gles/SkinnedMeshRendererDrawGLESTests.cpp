#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Graphics/Renderer/tests/gles/SkinnedSquareGLES.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// The square (`SkinnedSquareGLES`) on a renderer at (5, 5) without a root bone, skinned by bones A and B:
// its skinned vertices are relative to its own transform, and the node's matrix puts them back where the
// bones alone place them.
class SkinnedMeshRendererDrawGLES : public rendererglestest::SkinnedSquareGLES
{
protected:
    void SetUp() override
    {
        MakeSquare(7, 7);
        for (int b = 0; b < 2; ++b)
            bones[b] = static_cast<Transform*>(NewGameObject("Bone", nullptr, Vector3f(0, 0, 0))->FindTransform());
        AttachSkinnedRenderer(*NewGameObject("Holder", nullptr, Vector3f(5, 5, 0)));
        for (Transform* bone : bones)
            skinned->GetBones().push_back(PPtr<Transform>(bone->GetInstanceID()));
        skinned->AddToSkinningList();
    }

    Transform* bones[2] = {};
};

TEST_F(SkinnedMeshRendererDrawGLES, TheSquareFollowsItsBonesFrameByFrame)
{
    // Bones at the origin: the square stays where its vertices are, whatever the renderer's position.
    ExpectRect(SkinAndDraw(), 0, 0, 20, 20, "rest");

    // A at (30, 10), B at (30, 50): the bottom moves by A, the top by their mean, (30, 30).
    bones[0]->SetPosition(Vector3f(30, 10, 0));
    bones[1]->SetPosition(Vector3f(30, 50, 0));
    ExpectRect(SkinAndDraw(), 30, 10, 50, 50, "moved");

    // Set back, the next frame's pass skins from the bones again.
    bones[0]->SetPosition(Vector3f(0, 0, 0));
    bones[1]->SetPosition(Vector3f(0, 0, 0));
    ExpectRect(SkinAndDraw(), 0, 0, 20, 20, "back");
}
} // namespace
