#include <gtest/gtest.h>

#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/VertexChannelLayout.h"
#include "Runtime/Graphics/Mesh/VertexFormat.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystem/Renderer/ParticleVertexFormat.h"
#include "Runtime/ParticleSystem/Renderer/ParticleVertexStreams.h"

TEST(ParticleVertexFormat, QuadsTakeTheDefaultStreamsOrExactlyTheCustomMask)
{
    const ParticleVertexFormat quads = ComputeParticleVertexFormat(false, 0x3FFF, false, nullptr);
    EXPECT_EQ(quads.streamMask, kDefaultParticleStreamMask);
    EXPECT_EQ(quads.stride, 36);
    EXPECT_EQ(quads.texCoordSetCount, 1);
    EXPECT_EQ(quads.channels[kVertexChannelColor].offset, 24);
    EXPECT_EQ(quads.channels[kVertexChannelColor].format, kVertexFormatUNorm8);
    EXPECT_EQ(quads.channels[kVertexChannelTexCoord0].dimension, 2);
    EXPECT_EQ(quads.channels[kVertexChannelTangent].dimension, 0);

    const ParticleVertexFormat every = ComputeParticleVertexFormat(true, 0x3FFF, false, nullptr);
    EXPECT_EQ(every.stride, 176);
    EXPECT_EQ(every.texCoordSetCount, 2);
    EXPECT_EQ(every.channels[kVertexChannelTangent].offset, 160);
    // Ten texture-coordinate streams: the last one declared is the random stream, four floats at 144.
    EXPECT_EQ(every.channels[kVertexChannelTexCoord1].offset, 36);
    EXPECT_EQ(every.channels[kVertexChannelTexCoord1].dimension, 4);
    EXPECT_EQ(every.channels[kVertexChannelTexCoord3].offset, 144);
}

TEST(ParticleVertexFormat, MeshParticlesFollowTheFirstMeshsChannels)
{
    Mesh* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    mesh->ResetToDefaults();
    const Vector3f positions[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    ASSERT_TRUE(mesh->SetVertices(positions, 3));
    const ParticleVertexFormat plain = ComputeParticleVertexFormat(false, 0, true, mesh);
    EXPECT_EQ(plain.streamMask, kStreamPosition | kStreamColor);
    EXPECT_EQ(plain.stride, 16);

    ASSERT_TRUE(mesh->SetNormals(positions, 3));
    const float uv[6] = {0, 0, 1, 0, 0, 1};
    ASSERT_TRUE(mesh->SetUVs(1, uv, 2, 3));
    const ParticleVertexFormat full = ComputeParticleVertexFormat(false, 0, true, mesh);
    EXPECT_EQ(full.streamMask, kStreamPosition | kStreamNormal | kStreamColor);
    // The second set is four floats wide, the first two: 12 + 12 + 4 + 8 + 16.
    EXPECT_EQ(full.texCoordSetCount, 2);
    EXPECT_EQ(full.stride, 52);
    EXPECT_EQ(full.channels[kVertexChannelTexCoord1].offset, 36);
    Object::DestroyAndFree(mesh);
}

TEST(ParticleVertexFormat, TheRendererBuildsItsLayoutForTheStreamsItWasGiven)
{
    auto* renderer = static_cast<ParticleSystemRenderer*>(
        Object::Produce(ParticleSystemRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    renderer->ResetToDefaults();
    renderer->m_UseCustomVertexStreams = true;
    renderer->m_VertexStreamMask = kDefaultParticleStreamMask | kStreamCenter;
    renderer->UpdateVertexLayout();
    EXPECT_EQ(renderer->GetVertexFormat().stride, 52);
    EXPECT_TRUE(renderer->GetAppliedCustomVertexStreams());
    ASSERT_NE(renderer->GetVertexLayout(), nullptr);
    EXPECT_EQ(renderer->GetVertexLayout()->GetChannelMask() & (1u << kVertexChannelTexCoord1),
              1u << kVertexChannelTexCoord1);
    Object::DestroyAndFree(renderer);
}
