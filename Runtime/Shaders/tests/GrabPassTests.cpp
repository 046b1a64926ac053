#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/TextureObjectService.h"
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
    const ::Texture* AsTexture(RenderTexture* texture) override { return reinterpret_cast<const ::Texture*>(texture); }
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

// Describes the fake textures as the graphics module describes texture objects.
class FakeTextureObjects : public TextureObjectService
{
public:
    void SetAnisotropicFilteringMode(int32_t) override {}
    void SetMasterTextureLimit(int32_t, bool) override {}
    ShaderTextureInfo DescribeForShader(const ::Texture& texture, SheetTextureIdMode) override
    {
        const auto& fake = reinterpret_cast<const FakeGrabTextures::Texture&>(texture);
        ShaderTextureInfo info;
        info.textureId = fake.id;
        info.dimension = kTexDim2D;
        info.texelSize[0] = 1.0f / float(fake.width);
        info.texelSize[1] = 1.0f / float(fake.height);
        info.texelSize[2] = float(fake.width);
        info.texelSize[3] = float(fake.height);
        return info;
    }
};

class GrabPassTest : public ShaderDeviceTest
{
protected:
    void SetUp() override
    {
        ShaderDeviceTest::SetUp();
        SetGrabTextureService(&m_Textures);
        SetTextureObjectService(&m_TextureObjects);
    }
    void TearDown() override
    {
        GrabPass::ReleaseFrameTextures();
        for (ShaderPass* pass : m_Passes)
            pass->Release();
        SetGrabTextureService(nullptr);
        SetTextureObjectService(nullptr);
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
        return position < 0 ? 0 : TextureID(sheet.TextureAt(position).words[0]);
    }

    // A derived vector of the texture property ("_ST", "_TexelSize"); w = -1 when absent.
    static Vector4f Derived(const ShaderPropertySheet& sheet, const char* textureName, const char* suffix)
    {
        const int32_t position =
            sheet.Find(kShaderPropVector, FastPropertyName::IdFromName((std::string(textureName) + suffix).c_str()));
        return position < 0 ? Vector4f{0, 0, 0, -1} : sheet.GetVector(sheet.RangeBegin(kShaderPropVector) + position);
    }

    FakeGrabTextures m_Textures;
    FakeTextureObjects m_TextureObjects;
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
        const char* textureName = *c.name != '\0' ? c.name : "_GrabTexture";
        const Vector4f scaleOffset = Derived(Global().properties, textureName, "_ST");
        EXPECT_EQ(std::vector<float>({scaleOffset.x, scaleOffset.y, scaleOffset.z, scaleOffset.w}),
                  std::vector<float>({1, 1, 0, 0}));
        EXPECT_EQ(Derived(Global().properties, textureName, "_TexelSize").z, 64.0f);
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
    EXPECT_EQ(Derived(jobContext.properties, "_Background", "_TexelSize").w, float(m_Textures.textures[0]->height))
        << "the copy carries the derived vectors";

    m_Textures.camera = false;
    PreparedGrabSet other(kMemTempAlloc);
    EXPECT_FALSE(GrabPass::PrepareForJob(other, named));
}
} // namespace
