#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Color.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"

namespace
{
class TextureApi : public EngineApiTest
{
};

template <class Function> Function Resolve(const char* name)
{
    return reinterpret_cast<Function>(pravix::ResolveInternalCall(name));
}
} // namespace

// Scripts reach a texture's sampling settings and sizes by their internal-call names; the setters go
// through the texture's own, which apply the settings when the value changes.
TEST_F(TextureApi, SettingsAndSizesAnswerByTheirInternalCallNames)
{
    RegisterAllInternalCalls();
    Texture2D* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    ASSERT_TRUE(texture->InitTexture(8, 4, kTexFormatRGBA32, 0, 1, -1, nullptr));
    pravix::Object* managed = GetOrCreateManagedWrapper(texture);
    ASSERT_NE(managed, nullptr);

    const auto setFilter = Resolve<void (*)(pravix::Object*, int32_t)>("TessalyEngine.Texture::set_filterMode");
    const auto setWrap = Resolve<void (*)(pravix::Object*, int32_t)>("TessalyEngine.Texture::set_wrapMode");
    const auto getWrap = Resolve<int32_t (*)(pravix::Object*)>("TessalyEngine.Texture::get_wrapMode");
    const auto texelSize =
        Resolve<void (*)(pravix::Object*, TessalyEngine::Vector2*)>("TessalyEngine.Texture::INTERNAL_get_texelSize");
    const auto width = Resolve<int32_t (*)(pravix::Object*)>("TessalyEngine.Texture::Internal_GetWidth");
    const auto height = Resolve<int32_t (*)(pravix::Object*)>("TessalyEngine.Texture::Internal_GetHeight");
    ASSERT_TRUE(setFilter && setWrap && getWrap && texelSize && width && height);

    setFilter(managed, 0);
    EXPECT_EQ(texture->GetSettings().m_FilterMode, 0);
    EXPECT_EQ(getWrap(managed), 0);
    setWrap(managed, 1);
    EXPECT_EQ(texture->GetSettings().m_WrapMode, 1);
    EXPECT_EQ(getWrap(managed), 1);
    EXPECT_EQ(width(managed), 8);
    EXPECT_EQ(height(managed), 4);
    TessalyEngine::Vector2 size;
    texelSize(managed, &size);
    EXPECT_FLOAT_EQ(size.x, 1.0f / 8.0f);
    EXPECT_FLOAT_EQ(size.y, 1.0f / 4.0f);

    texture->CleanupBeforeDestroy();
    Object::DestroyAndFree(texture);
}

namespace
{
using TessalyEngine::Color;

// Records the read-backs ReadPixels asks for.
class ReadbackDevice : public NullGfxDevice
{
public:
    explicit ReadbackDevice(GfxDeviceRenderer renderer) : NullGfxDevice(renderer) {}
    bool ReadbackImage(const ImageView&, int x, int y, int width, int height, int, int) override
    {
        reads.push_back({x, y, width, height});
        return true;
    }
    std::vector<RectInt> reads;
};

class Texture2DApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        RegisterAllInternalCalls();
        setPixel = Resolve<SetPixelCall>("TessalyEngine.Texture2D::INTERNAL_CALL_SetPixel");
        bilinear = Resolve<BilinearCall>("TessalyEngine.Texture2D::INTERNAL_CALL_GetPixelBilinear");
        setPixels = Resolve<SetPixelsCall>("TessalyEngine.Texture2D::SetPixels");
        apply = Resolve<ApplyCall>("TessalyEngine.Texture2D::Apply");
        readPixels = Resolve<ReadPixelsCall>("TessalyEngine.Texture2D::INTERNAL_CALL_ReadPixels");
        encode = Resolve<EncodeCall>("TessalyEngine.Texture2D::EncodeToPNG");
        ASSERT_TRUE(setPixel && bilinear && setPixels && apply && readPixels && encode);
    }
    void TearDown() override
    {
        for (Texture2D* texture : m_Textures)
        {
            texture->CleanupBeforeDestroy();
            Object::DestroyAndFree(texture);
        }
        EngineApiTest::TearDown();
    }

    // A new unbound managed object of the class Texture2D wrappers are made of.
    pravix::Object* NewManagedTexture() const
    {
        return ManagedObjectNew(ScriptingManagerInstance()->ClassForNativeType(Texture2D::GetStaticTypeRecord()));
    }
    Texture2D& NewTexture(int32_t width, int32_t height, const char* name)
    {
        auto* texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        texture->ResetToDefaults();
        texture->SetName(name);
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, -1, nullptr));
        m_Textures.push_back(texture);
        return *texture;
    }
    static size_t TextureCount()
    {
        dynamic_array<Object*> textures(kMemTempAlloc);
        Object::FindObjectsOfType(Texture2D::GetStaticTypeRecord(), textures, false);
        return textures.size();
    }

    using SetPixelCall = void (*)(pravix::Object*, int32_t, int32_t, Color*);
    using BilinearCall = void (*)(pravix::Object*, float, float, Color*);
    using SetPixelsCall = void (*)(pravix::Object*, int32_t, int32_t, int32_t, int32_t, pravix::Object*, int32_t);
    using ApplyCall = void (*)(pravix::Object*, bool, bool);
    using ReadPixelsCall = void (*)(pravix::Object*, TessalyEngine::Rect*, int32_t, int32_t, bool);
    using EncodeCall = pravix::Object* (*)(pravix::Object*);

    // The pixel calls, found by their internal-call names.
    SetPixelCall setPixel = nullptr;
    BilinearCall bilinear = nullptr;
    SetPixelsCall setPixels = nullptr;
    ApplyCall apply = nullptr;
    ReadPixelsCall readPixels = nullptr;
    EncodeCall encode = nullptr;
    std::vector<Texture2D*> m_Textures;
};

using CreateCall = void (*)(pravix::Object*, int32_t, int32_t, int32_t, bool, bool, void*);
} // namespace

// Scripts make textures through Internal_Create: bound to the managed object, a full chain when asked,
// sRGB unless linear; invalid parameters raise and leave no native texture behind.
TEST_F(Texture2DApi, InternalCreateBindsANewTextureOrRaisesAndLeavesNone)
{
    ExpectLoggedLine("Texture has out of range width / height");
    ExpectLoggedLine("TextureFormat is invalid!");
    const auto create = Resolve<CreateCall>("TessalyEngine.Texture2D::Internal_Create");
    ASSERT_NE(create, nullptr);

    pravix::Object* mipmapped = NewManagedTexture();
    create(mipmapped, 8, 4, kTexFormatRGBA32, true, false, nullptr);
    auto* texture = static_cast<Texture2D*>(ManagedObjectGetNative(mipmapped));
    ASSERT_NE(texture, nullptr);
    m_Textures.push_back(texture);
    EXPECT_EQ(texture->GetWidth(), 8);
    EXPECT_EQ(texture->GetHeight(), 4);
    EXPECT_EQ(texture->GetSharedTextureData()->GetMipCount(), 4);
    EXPECT_EQ(texture->GetStoredColorSpace(), 1);
    EXPECT_EQ(GetOrCreateManagedWrapper(texture), mipmapped);

    pravix::Object* linear = NewManagedTexture();
    create(linear, 4, 4, kTexFormatRGBA32, false, true, nullptr);
    texture = static_cast<Texture2D*>(ManagedObjectGetNative(linear));
    ASSERT_NE(texture, nullptr);
    m_Textures.push_back(texture);
    EXPECT_EQ(texture->GetSharedTextureData()->GetMipCount(), 1);
    EXPECT_EQ(texture->GetStoredColorSpace(), 0);

    const size_t before = TextureCount();
    for (const auto& [width, format] : {std::pair{-1, int32_t(kTexFormatRGBA32)}, {4, 1000}})
    {
        pravix::Object* refused = NewManagedTexture();
        EXPECT_EQ("TessalyException: Failed to create texture because of invalid parameters.",
                  ManagedOutcome(
                      [&]
                      {
                          create(refused, width, 4, format, false, false, nullptr);
                          return std::string("created");
                      }));
        EXPECT_EQ(ManagedObjectGetNative(refused), nullptr);
    }
    EXPECT_EQ(TextureCount(), before);
}

// Every pixel call checks the readable flag first: a texture that is not readable raises with its name,
// and the native operation does not run.
TEST_F(Texture2DApi, PixelCallsOnATextureThatIsNotReadableRaiseAndChangeNothing)
{
    Texture2D& texture = NewTexture(2, 2, "Locked");
    texture.SetIsReadable(false);
    pravix::Object* managed = GetOrCreateManagedWrapper(&texture);
    Color red(1, 0, 0, 1);
    TessalyEngine::Rect rect(0, 0, 1, 1);
    pravix::Object* colors = NewManagedArray(pravix::ClassOf<Color>(), sizeof(Color), 4);

    ImageView view;
    ASSERT_TRUE(texture.GetImageView(view, 0, 0));
    const std::vector<uint8_t> before(view.data, view.data + 16);

    const std::function<void()> calls[] = {
        [&] { setPixel(managed, 0, 0, &red); },
        [&] { bilinear(managed, 0.5f, 0.5f, &red); },
        [&] { setPixels(managed, 0, 0, 2, 2, colors, 0); },
        [&] { apply(managed, false, false); },
        [&] { readPixels(managed, &rect, 0, 0, false); },
        [&] { encode(managed); },
    };
    for (const std::function<void()>& call : calls)
        EXPECT_EQ("TessalyException: Texture 'Locked' is not readable, the texture memory can not be accessed from "
                  "scripts. You can make the texture readable in the Texture Import Settings.",
                  ManagedOutcome(
                      [&]
                      {
                          call();
                          return std::string("ran");
                      }));
    ASSERT_TRUE(texture.GetImageView(view, 0, 0));
    EXPECT_EQ(std::vector<uint8_t>(view.data, view.data + 16), before);
    EXPECT_FALSE(texture.IsUploaded());
}

// On a readable texture the calls reach image 0: the colour array's length is the count, and the
// encoding comes back as a byte array of the texture's own PNG file.
TEST_F(Texture2DApi, PixelCallsReachImageZeroAndEncodingComesBackAsBytes)
{
    ExpectLoggedLine("Array size must be at least width*height");
    Texture2D& texture = NewTexture(2, 2, "Open");
    pravix::Object* managed = GetOrCreateManagedWrapper(&texture);

    pravix::Object* colors = NewManagedArray(pravix::ClassOf<Color>(), sizeof(Color), 4);
    for (int32_t i = 0; i < 4; i++)
        *static_cast<Color*>(ManagedArrayElementAddress(colors, i, sizeof(Color))) = Color(0, 0, i / 3.0f, 1);
    setPixels(managed, 0, 0, 2, 2, colors, 0);
    Color red(1, 0, 0, 1);
    setPixel(managed, 1, 1, &red);
    Color sample;
    bilinear(managed, 0.5f, 0.5f, &sample);
    EXPECT_EQ(std::vector<float>({sample.r, sample.g, sample.b, sample.a}), std::vector<float>({1, 0, 0, 1}));
    bilinear(managed, 0.5f, 0.0f, &sample);
    EXPECT_NEAR(sample.b, 1.0f / 3.0f, 1.0f / 255.0f);

    LogCapture log;
    setPixels(managed, 0, 0, 2, 2, nullptr, 0);
    EXPECT_EQ(log.Count("Array size must be at least width*height"), 1);

    pravix::Object* bytes = encode(managed);
    ASSERT_NE(bytes, nullptr);
    dynamic_array<uint8_t> expected(kMemTempAlloc);
    ASSERT_TRUE(texture.EncodeToPNG(expected));
    ASSERT_EQ(ManagedArrayLength(bytes), int32_t(expected.size()));
    EXPECT_EQ(std::memcmp(ManagedArrayElementAddress(bytes, 0, 1), expected.data(), expected.size()), 0);
}

// ReadPixels truncates the rectangle's floats toward zero before the texture clips and reads it.
TEST_F(Texture2DApi, ReadPixelsTruncatesTheRectangle)
{
    SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                             [](GfxDeviceRenderer r) -> GfxDevice* { return new ReadbackDevice(r); });
    ASSERT_NE(CreateGfxDevice(0), nullptr);
    auto* device = static_cast<ReadbackDevice*>(GfxDeviceInstance());
    {
        Texture2D& texture = NewTexture(16, 16, "Target");
        TessalyEngine::Rect rect(1.9f, 2.5f, 10.9f, 10.9f);
        readPixels(GetOrCreateManagedWrapper(&texture), &rect, 0, 0, false);
        ASSERT_EQ(device->reads.size(), 1u);
        EXPECT_EQ(device->reads[0].x, 1);
        EXPECT_EQ(device->reads[0].y, 2);
        EXPECT_EQ(device->reads[0].width, 10);
        EXPECT_EQ(device->reads[0].height, 10);
        // The device is gone before the textures' clean-up: they free their ids while it lives.
        texture.CleanupBeforeDestroy();
        Object::DestroyAndFree(&texture);
        m_Textures.clear();
    }
    DestroyGfxDevice();
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
    SelectRenderingAPIForTest(kRenderingAPINone);
}
