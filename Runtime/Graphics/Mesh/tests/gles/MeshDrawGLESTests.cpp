#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment());

constexpr int kWidth = 80;
constexpr int kHeight = 120;
constexpr uint32_t kDrawnChannels = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);

// One rectangle of the target per sub-mesh, in pixels, with the sub-mesh's flat colour.
struct Region
{
    int left, bottom, right, top;
    ColorRGBA32 color;
};
const Region kRegions[] = {
    {0, 0, 40, 60, ColorRGBA32(230, 20, 40, 255)},   // triangles
    {40, 0, 80, 60, ColorRGBA32(10, 200, 90, 255)},  // quads
    {0, 60, 80, 120, ColorRGBA32(60, 80, 250, 255)}, // strip
};

Vector3f At(int x, int y)
{
    return Vector3f(float(x), float(y), 0.0f);
}

// Faces wound clockwise on screen, as the device's own draw tests wind theirs.
Mesh& BuildMesh()
{
    auto& mesh =
        *static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    const Region& t = kRegions[0];
    const Region& q = kRegions[1];
    const Region& s = kRegions[2];
    const Vector3f positions[] = {
        At(t.left, t.bottom), At(t.left, t.top), At(t.right, t.top),    At(t.right, t.bottom),
        At(q.left, q.bottom), At(q.left, q.top), At(q.right, q.top),    At(q.right, q.bottom),
        At(s.left, s.bottom), At(s.left, s.top), At(s.right, s.bottom), At(s.right, s.top),
    };
    std::vector<ColorRGBA32> colors;
    for (const Region& region : kRegions)
        colors.insert(colors.end(), 4, region.color);
    EXPECT_TRUE(mesh.SetVertices(positions, 12));
    EXPECT_TRUE(mesh.SetColors32(colors.data(), colors.size()));
    mesh.SetSubMeshCount(3, false);
    const int32_t triangles[] = {0, 1, 2, 0, 2, 3};
    const int32_t quad[] = {4, 5, 6, 7};
    const int32_t strip[] = {8, 9, 10, 11};
    EXPECT_TRUE(mesh.SetIndices(triangles, 6, 0, kPrimitiveTriangles, 0));
    EXPECT_TRUE(mesh.SetIndices(quad, 4, 1, kPrimitiveQuads, 0));
    EXPECT_TRUE(mesh.SetIndices(strip, 4, 2, kPrimitiveTriangleStrip, 0));
    return mesh;
}

class MeshDrawGLES : public testing::Test
{
protected:
    void SetUp() override { device = glestest::DrawIntoMainTarget(); }
    void TearDown() override
    {
        EXPECT_TRUE(device->GL().CheckGLError("mesh draw", __FILE__, __LINE__));
        device->ResetCachedState();
        for (Object* object : objects)
            Object::DestroyAndFree(object);
    }

    // Clears to black and draws every sub-mesh through its own draw range.
    std::vector<uint8_t> Draw(Mesh& mesh, glestest::Program& program)
    {
        const float black[4] = {0, 0, 0, 1};
        device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        program.Apply();
        mesh.UploadMeshData();
        MeshBuffers buffers;
        EXPECT_TRUE(mesh.GetMeshBuffers(buffers, kDrawnChannels, nullptr, 0));
        for (size_t subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh)
        {
            const DrawBuffersRange range = mesh.GetSubMeshDrawRange(subMesh, false);
            device->DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, &range, 1,
                                buffers.declaration, kDrawnChannels);
        }
        return glestest::ReadBackMainTarget(*device);
    }

    GfxDeviceGLES* device = nullptr;
    std::vector<Object*> objects;
};

// Every pixel of each region, but for a border of `inset` pixels, is exactly the colour of the first vertex
// of that region's sub-mesh in `mesh`; a mismatch writes the frame.
void ExpectRegions(const Mesh& mesh, const std::vector<uint8_t>& pixels, int inset, const char* name)
{
    std::vector<ColorRGBA32> colors(mesh.GetVertexCount());
    mesh.GetColors32(colors.data());
    bool matched = true;
    for (size_t i = 0; i < std::size(kRegions); ++i)
    {
        const Region& region = kRegions[i];
        const ColorRGBA32 expected = colors[4 * i];
        int wrong = 0;
        for (int y = region.bottom + inset; y < region.top - inset; ++y)
            for (int x = region.left + inset; x < region.right - inset; ++x)
            {
                const uint8_t* p = &pixels[(size_t(y) * kWidth + x) * 4];
                if (p[0] != expected.r || p[1] != expected.g || p[2] != expected.b || p[3] != 255)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << name << ": sub-mesh " << i << " not " << int(expected.r) << "," << int(expected.g) << ","
                            << int(expected.b);
        matched = matched && wrong == 0;
    }
    if (!matched)
    {
        const std::string path = testing::TempDir() + "mesh-draw-" + name + ".png";
        glestest::WriteMainTargetPNG(path, pixels);
        ADD_FAILURE() << "the frame is in " << path;
    }
}

TEST_F(MeshDrawGLES, SubMeshesDrawTheirFlatRegionsPlainAndFromACompressedFile)
{
    glestest::Program program(glestest::kColoredSource);
    ASSERT_TRUE(program.program->IsSupported());
    Mesh& mesh = BuildMesh();
    objects.push_back(&mesh);
    ExpectRegions(mesh, Draw(mesh, program), 0, "plain");

    // The highest compression quantizes positions and colours: edges may move, so the border is left out
    // and the colours expected are the decoded ones.
    mesh.SetMeshCompression(3);
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    writer.AddObject(1, mesh);
    const std::string path = testing::TempDir() + "mesh-draw-compressed.assets";
    ASSERT_TRUE(writer.WriteToFile(path.c_str()));
    SerializedFile* file = new SerializedFile();
    const int opened = file->InitializeRead(path.c_str(), 1 << 16, 0, 0, -1);
    auto& read =
        *static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    objects.push_back(&read);
    if (opened == 0)
        file->ReadObject(1, 1, true, nullptr, nullptr, read);
    file->Release();
    std::remove(path.c_str());
    ASSERT_EQ(opened, 0);
    read.AwakeAfterLoad(kDidLoadThreaded);
    ASSERT_EQ(read.GetMeshCompression(), 3);
    ASSERT_EQ(read.GetVertexCount(), 12u);
    ASSERT_EQ(read.SubMeshCount(), 3u);
    ExpectRegions(read, Draw(read, program), 2, "compressed");
}
} // namespace
