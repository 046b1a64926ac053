#include <gtest/gtest.h>

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Quaternion.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteGeometry.h"

namespace Game
{
namespace
{
using TessalyEngine::Color32;
using TessalyEngine::Matrix4x4;
using TessalyEngine::Quaternion;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

class KiteGeometryTest : public UiToolkitTest
{
protected:
    KiteGeometryTest()
        : geometry(pravix::New<KiteGeometry>()), vertices(pravix::New<GameGenericList<Vector3>>()),
          uvs(pravix::New<GameGenericList<Vector2>>()), colours(pravix::New<GameGenericList<Color32>>()),
          normals(pravix::New<GameGenericList<Vector3>>()), tangents(pravix::New<GameGenericList<Vector4>>())
    {
    }
    void AddQuad(float x, uint8_t red)
    {
        const Vector3 corners[] = {Vector3(x, 0.0f, 0.0f), Vector3(x, 1.0f, 0.0f), Vector3(x + 1.0f, 1.0f, 0.0f),
                                   Vector3(x + 1.0f, 0.0f, 0.0f)};
        for (int i = 0; i < 4; ++i)
        {
            geometry->vertices->Add(corners[i]);
            geometry->textureCoordinates->Add(Vector2(static_cast<float>(i), 0.0f));
            Color32 colour;
            colour.r = red;
            colour.a = 255;
            geometry->colours->Add(colour);
        }
    }
    void Append() { geometry->AppendTo(vertices.Get(), uvs.Get(), colours.Get(), nullptr, nullptr); }

    pravix::Ref<KiteGeometry> geometry;
    pravix::Ref<GameGenericList<Vector3>> vertices;
    pravix::Ref<GameGenericList<Vector2>> uvs;
    pravix::Ref<GameGenericList<Color32>> colours;
    pravix::Ref<GameGenericList<Vector3>> normals;
    pravix::Ref<GameGenericList<Vector4>> tangents;
};

TEST_F(KiteGeometryTest, AnEmptyBufferTransformsAndAppendsNothing)
{
    EXPECT_FALSE(geometry->HasGeometry());
    geometry->TransformToPanel(Matrix4x4::IdentityMatrix(), true);
    EXPECT_EQ(geometry->panelVertices->count, 0);
    EXPECT_EQ(geometry->panelNormal.z, 0.0f);
    Append();
    EXPECT_EQ(vertices->count, 0);
}

TEST_F(KiteGeometryTest, TransformedOnceAppendedManyTimes)
{
    AddQuad(0.0f, 10);
    AddQuad(2.0f, 20);
    const Matrix4x4 toPanel =
        Matrix4x4::TRS(Vector3(100.0f, 50.0f, 0.0f), Quaternion::IdentityRotation(), Vector3(2.0f, 2.0f, 1.0f));
    geometry->TransformToPanel(toPanel, true);
    EXPECT_TRUE(geometry->IsTransformed());
    EXPECT_EQ(geometry->panelNormal.z, -1.0f);
    EXPECT_EQ(geometry->panelTangent.x, 1.0f);
    EXPECT_EQ(geometry->panelTangent.w, -1.0f);

    Append();
    geometry->AppendTo(vertices.Get(), uvs.Get(), colours.Get(), normals.Get(), tangents.Get());
    ASSERT_EQ(vertices->count, 16);
    EXPECT_EQ(vertices->GetAt(6).x, 106.0f);
    EXPECT_EQ(vertices->GetAt(6).y, 52.0f);
    EXPECT_EQ(uvs->GetAt(7).x, 3.0f);
    EXPECT_EQ(colours->GetAt(4).r, 20);
    EXPECT_EQ(normals->count, 8);
    EXPECT_EQ(tangents->GetAt(7).x, 1.0f);

    geometry->Reset();
    AddQuad(0.0f, 1);
    AddQuad(1.0f, 1);
    AddQuad(2.0f, 1);
    EXPECT_FALSE(geometry->IsTransformed());
    geometry->TransformToPanel(Matrix4x4::IdentityMatrix(), false);
    EXPECT_TRUE(geometry->IsTransformed());
}

TEST_F(KiteGeometryTest, AFlattenedZAxisGivesNoNormal)
{
    AddQuad(0.0f, 0);
    geometry->TransformToPanel(Matrix4x4::TRS(Vector3(), Quaternion::IdentityRotation(), Vector3(1.0f, 1.0f, 0.0f)),
                               true);
    EXPECT_EQ(Vector3::SquaredLength(geometry->panelNormal), 0.0f);
    EXPECT_EQ(geometry->panelTangent.x, 1.0f);
}

TEST_F(KiteGeometryTest, ListsThatDisagreeRaiseTheIndexErrorAndAppendNothing)
{
    AddQuad(0.0f, 0);
    geometry->TransformToPanel(Matrix4x4::IdentityMatrix(), false);
    // The colour list keeps its store but drops its last entry.
    geometry->colours->count = 3;
    EXPECT_THROW(Append(), pravix::IndexOutOfRangeException*);
    EXPECT_EQ(vertices->count, 0);
}
} // namespace
} // namespace Game
