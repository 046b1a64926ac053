#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/GrabPass.h"
#include "Runtime/Shaders/GrabTextureService.h"
#include "Runtime/Shaders/Serialized/SerializedPass.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/tests/ShaderDeviceFixture.h"

namespace
{
// Stands in for the camera and the temporary-texture pool: textures are numbered records, grabs counted.
class FakeGrabTextures : public GrabTextureService
{
public:
    struct Texture
    {
        TextureID id;
        int32_t width;
        int32_t height;
        int32_t format;
        RenderSurfaceBase surface;
    };

    bool HasCurrentCamera() override { return camera; }
    RectInt GrabRect() override { return RectInt{0, 0, 64, 32}; }
    RectInt RenderRectFittedTo(RenderTexture*) override { return RectInt{1, 2, 30, 20}; }
    bool CameraRendersHDR() override { return hdr; }
    RenderTexture* GetTemporary(int32_t width, int32_t height, int32_t format, const char* name) override
    {
        EXPECT_STREQ(name, "GrabPass Temp");
        textures.push_back(new Texture{TextureID(100 + textures.size()), width, height, format, {}});
        lent.push_back(textures.back());
        return reinterpret_cast<RenderTexture*>(textures.back());
    }
    void ReleaseTemporary(RenderTexture* texture) override
    {
        lent.erase(std::find(lent.begin(), lent.end(), Of(texture)));
    }
    void GrabInto(RenderTexture*, const RectInt&) override { ++grabs; }
    TextureID TextureIdOf(RenderTexture* texture) override { return Of(texture)->id; }
    RenderSurfaceBase* ColorSurfaceOf(RenderTexture* texture) override { return &Of(texture)->surface; }

    ~FakeGrabTextures() override
    {
        for (Texture* texture : textures)
            delete texture;
    }
    static Texture* Of(RenderTexture* texture) { return reinterpret_cast<Texture*>(texture); }

    bool camera = true;
    bool hdr = false;
    int grabs = 0;
    std::vector<Texture*> textures;
    std::vector<Texture*> lent;
};

class GrabPassTest : public ShaderDeviceTest
{
protected:
    void SetUp() override
    {
        ShaderDeviceTest::SetUp();
        SetGrabTextureService(&m_Textures);
    }
    void TearDown() override
    {
        GrabPass::ReleaseFrameTextures();
        for (ShaderPass* pass : m_Passes)
            pass->Release();
        SetGrabTextureService(nullptr);
        ShaderDeviceTest::TearDown();
    }

    ShaderPass& Grab(const char* textureName)
    {
        SerializedPass serialized;
        serialized.m_Type = kShaderPassGrab;
        serialized.m_TextureName = textureName;
        m_Passes.push_back(ShaderPass::CreateGrab(serialized));
        return *m_Passes.back();
    }
    TextureID BoundTexture(const ShaderPropertySheet& sheet, int32_t name)
    {
        const int32_t position = sheet.Find(kShaderPropTexture, name);
        return position < 0 ? 0 : TextureID(sheet.TextureAt(sheet.RangeBegin(kShaderPropTexture) + position).words[0]);
    }

    FakeGrabTextures m_Textures;
    std::vector<ShaderPass*> m_Passes;
};

TEST_F(GrabPassTest, NamedGrabsHappenOncePerCameraAndUnnamedOnesEveryTime)
{
    struct Case
    {
        const char* name;
        int grabs;
        size_t lentAfterwards;
    } const cases[] = {{"_Background", 1, 1}, {"", 2, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Textures.grabs = 0;
        ShaderPass& first = Grab(c.name);
        ShaderPass& second = Grab(c.name);
        first.Apply(0, nullptr, Global(), nullptr, nullptr, nullptr);
        second.Apply(0, nullptr, Global(), nullptr, nullptr, nullptr);
        EXPECT_EQ(m_Textures.grabs, c.grabs);
        EXPECT_EQ(m_Textures.lent.size(), c.lentAfterwards) << "the second unnamed grab gives the first texture back";
        const int32_t name = *c.name != '\0' ? FastPropertyName::IdFromName(c.name) : GrabPass::UnnamedTextureName();
        EXPECT_EQ(BoundTexture(Global().properties, name), m_Textures.lent.back()->id);
        EXPECT_EQ(m_Textures.lent.back()->width, 64);
        EXPECT_EQ(m_Textures.lent.back()->format, 7);
        GrabPass::ReleaseFrameTextures();
        EXPECT_TRUE(m_Textures.lent.empty());
    }
}

TEST_F(GrabPassTest, WithoutACameraNothingIsGrabbed)
{
    m_Textures.camera = false;
    Grab("").Apply(0, nullptr, Global(), nullptr, nullptr, nullptr);
    EXPECT_EQ(m_Textures.grabs, 0);
    EXPECT_TRUE(m_Textures.textures.empty());
}

TEST_F(GrabPassTest, PreparedGrabsCopyIntoTheirSurfaceOnTheJob)
{
    m_Textures.hdr = true;
    ShaderPass& named = Grab("_Background");
    ShaderPass& unnamed = Grab("");
    PreparedGrabSet set(kMemTempAlloc);
    ASSERT_TRUE(GrabPass::PrepareForJob(set, named));
    ASSERT_TRUE(GrabPass::PrepareForJob(set, unnamed));
    EXPECT_EQ(m_Textures.grabs, 0) << "preparing grabs nothing";
    EXPECT_EQ(m_Textures.textures[0]->format, 9);
    EXPECT_NE(BoundTexture(Global().properties, FastPropertyName::IdFromName("_Background")), 0u);

    GlobalShaderState jobContext;
    for (int use = 0; use < 2; ++use)
    {
        named.Apply(0, nullptr, jobContext, nullptr, &set, nullptr);
        unnamed.Apply(0, nullptr, jobContext, nullptr, &set, nullptr);
    }
    EXPECT_EQ(device->grabs, 3) << "the named grab once, the unnamed one at each use";
    EXPECT_EQ(BoundTexture(jobContext.properties, GrabPass::UnnamedTextureName()), m_Textures.textures[1]->id);

    m_Textures.camera = false;
    PreparedGrabSet other(kMemTempAlloc);
    EXPECT_FALSE(GrabPass::PrepareForJob(other, named));
}
} // namespace
