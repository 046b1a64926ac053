#include "Runtime/Graphics/BuiltinTextures.h"

#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/CubemapArray.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture2DArray.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Image/TextureFormatUtilities.h"

using namespace builtintextures;

namespace
{
constexpr int32_t kBuiltinDimensionCount = 7;
constexpr int32_t kDeviceBindingCount = 20;
// Hidden and never saved: the filled 2D textures carry one set of hide flags, the others another.
constexpr uint32_t kBuiltinHideFlags2D = 125;
constexpr uint32_t kBuiltinHideFlags = 61;
constexpr int32_t kBuiltinWrapClamp = 1;
constexpr int32_t kBuiltinColorSpaceSRGB = 1;
constexpr uint32_t kBlackPixel = 0x00000000u;
constexpr uint32_t kDefaultPixel = 0x80808080u;

struct BuiltinTextureSet
{
    Texture2D* normalMap = nullptr;
    Texture2D* white = nullptr;
    Texture2D* black = nullptr;
    Texture2D* randomRotation = nullptr;
    Texture2D* red = nullptr;
    Texture2D* grey = nullptr;
    Texture2D* grayscaleRamp = nullptr;
    Texture2D* halo = nullptr;
    Texture2D* attenuation = nullptr;
    Cubemap* blackCube = nullptr;
    Texture2D* ditherMask2D = nullptr;
    Texture3D* ditherMask3D = nullptr;
    Texture2D* nhxRoughness = nullptr;
    ShaderDefaultResources defaults;
    BuiltinTextureRecord defaultTexEnvs[kBuiltinDimensionCount];
    // The filled 2D textures, whose hide flags refuse destruction until the engine's shutdown.
    std::vector<int32_t> undestroyable;
    bool created = false;
};
BuiltinTextureSet s_Builtins;

template <class T> T* CreateTextureObject(uint32_t hideFlags)
{
    // Produce allocates, constructs and registers the new instance.
    auto* texture = static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemTexture, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->ResetToDefaults();
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->SetHideFlags(hideFlags);
    if (hideFlags == kBuiltinHideFlags2D)
        s_Builtins.undestroyable.push_back(texture->GetInstanceID());
    return texture;
}

// The engine's shutdown destroys every remaining object: the textures become destroyable for it, and
// the set is forgotten so that accessors answer null and a later start-up makes them again.
void ReleaseBuiltinTexturesAtShutdown()
{
    for (int32_t instanceID : s_Builtins.undestroyable)
    {
        if (Texture2D* texture = PPtr<Texture2D>(instanceID).Dereference())
            texture->SetHideFlags(kBuiltinHideFlags);
    }
    RegisterShaderDefaultResources(nullptr);
    s_Builtins = BuiltinTextureSet{};
}
// Registered once per process: a callback leaving its list while the list runs would skip the next one.
bool s_ShutdownReleaseRegistered = false;

void ClampBuiltin(Texture& texture)
{
    texture.GetSettings().m_WrapMode = kBuiltinWrapClamp;
    texture.ApplySettings();
}

void FillBuiltinWords(uint8_t* data, size_t size, uint32_t word)
{
    for (size_t offset = 0; offset + sizeof(word) <= size; offset += sizeof(word))
        std::memcpy(data + offset, &word, sizeof(word));
}

template <class Pixel, class Fill>
Texture2D* CreateFilledTexture2D(const char* name, int32_t width, int32_t height, TextureFormat format, Fill fill,
                                 int32_t colorSpace, bool mips)
{
    Texture2D* texture = CreateTextureObject<Texture2D>(kBuiltinHideFlags2D);
    if (texture == nullptr)
        return nullptr;
    texture->InitTexture(width, height, format, mips ? uint32_t(Texture2D::kMipMapsRequested) : 0u, 1, -1, nullptr);
    texture->SetStoredColorSpace(colorSpace);
    if (name != nullptr)
        texture->SetName(name);
    texture->GetSettings().m_Aniso = 0;
    ImageView level0;
    if (texture->GetImageView(level0, 0, 0))
    {
        const int32_t step = int32_t(GetBytesPerPixel(format)) / int32_t(sizeof(Pixel));
        auto* pixel = reinterpret_cast<Pixel*>(level0.data);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x, pixel += step)
                fill(pixel, x, y, width, height);
    }
    if (mips)
        texture->ApplyWithMipRebuild();
    else
        texture->ApplyWithoutMipRebuild();
    return texture;
}

Cubemap* CreateCube(const char* name, uint32_t pixel)
{
    Cubemap* cube = CreateTextureObject<Cubemap>(kBuiltinHideFlags);
    if (cube == nullptr)
        return nullptr;
    cube->InitTexture(1, 1, kTexFormatRGBA32, 0, Cubemap::kFaceCount, -1, nullptr);
    cube->SetStoredColorSpace(kBuiltinColorSpaceSRGB);
    cube->SetName(name);
    for (int32_t face = 0; face < Cubemap::kFaceCount; ++face)
    {
        ImageView view;
        if (cube->GetImageView(view, face, 0))
            FillBuiltinWords(view.data, sizeof(pixel), pixel);
    }
    cube->ApplyWithoutMipRebuild();
    ClampBuiltin(*cube);
    return cube;
}

// A layered default of one 1x1 RGBA32 element (or cube), initialised by init.
template <class T, class Init> T* CreateLayeredDefault(const char* name, Init init)
{
    T* texture = CreateTextureObject<T>(kBuiltinHideFlags);
    if (texture == nullptr)
        return nullptr;
    if (init(*texture))
    {
        texture->SetStoredColorSpace(kBuiltinColorSpaceSRGB);
        texture->SetName(name);
        FillBuiltinWords(texture->GetPixelData(), texture->GetDataSize(), kDefaultPixel);
        texture->Apply(false);
    }
    return texture;
}

TextureID BuiltinIdOf(const Texture* texture)
{
    return texture != nullptr ? texture->GetDeviceTextureId() : 0;
}

void CreateDefaultTextures(const GraphicsCaps& caps)
{
    TextureID* ids = s_Builtins.defaults.textureForDimension;
    ids[kTexDim2D] = BuiltinIdOf(CreateBuiltinTexture2D("TessalyDefault2D", 16, 16, kTexFormatRGBA32, &FillDefault,
                                                        kBuiltinColorSpaceSRGB, false));
    if (caps.has3DTextures)
        ids[kTexDim3D] = BuiltinIdOf(CreateLayeredDefault<Texture3D>(
            "TessalyDefault3D", [](Texture3D& t) { return t.InitTexture(1, 1, 1, kTexFormatRGBA32, false); }));
    if (caps.has2DArrayTextures)
        ids[kTexDim2DArray] = BuiltinIdOf(
            CreateLayeredDefault<Texture2DArray>("TessalyDefault2DArray", [](Texture2DArray& t)
                                                 { return t.InitTexture(1, 1, 1, kTexFormatRGBA32, false); }));
    if (caps.hasCubemapArrays)
        ids[kTexDimCubeArray] = BuiltinIdOf(
            CreateLayeredDefault<CubemapArray>("TessalyDefaultCubeArray", [](CubemapArray& t)
                                               { return t.InitTexture(1, 1, 1, kTexFormatRGBA32, false); }));
    ids[kTexDimCube] = BuiltinIdOf(CreateCube("TessalyDefaultCube", kDefaultPixel));

    FastPropertyName name;
    name.AssignFromName("default TexEnvs");
    for (int32_t dimension = 0; dimension < kBuiltinDimensionCount; ++dimension)
        AssignTextureBinding(s_Builtins.defaultTexEnvs[dimension], ids[dimension], dimension, 0, name.index);
}

void CreateDitherMasks(const GraphicsCaps& caps)
{
    uint8_t layers[kDitherLayerCount * kDitherLayerBytes];
    FillDitherMasks(layers);
    const auto prepare = [](Texture& mask, const char* name)
    {
        mask.SetName(name);
        mask.GetSettings().m_FilterMode = 0;
        mask.GetSettings().m_Aniso = 0;
        mask.ApplySettings();
    };

    Texture2D* mask2D = CreateTextureObject<Texture2D>(kBuiltinHideFlags);
    if (mask2D == nullptr)
        return;
    mask2D->InitTexture(4, 64, kTexFormatAlpha8, 0, 1, -1, nullptr);
    prepare(*mask2D, "TessalyDitherMask2D");
    ImageView level0;
    if (mask2D->GetImageView(level0, 0, 0))
        std::memcpy(level0.data, layers, sizeof(layers));
    s_Builtins.ditherMask2D = mask2D;

    if (caps.has3DTextures)
    {
        Texture3D* mask3D = CreateTextureObject<Texture3D>(kBuiltinHideFlags);
        if (mask3D != nullptr && mask3D->InitTexture(4, 4, 16, kTexFormatAlpha8, false))
        {
            prepare(*mask3D, "TessalyDitherMask3D");
            std::memcpy(mask3D->GetPixelData(), layers, sizeof(layers));
            mask3D->Apply(false);
        }
        s_Builtins.ditherMask3D = mask3D;
    }
    mask2D->ApplyWithMipRebuild();
}

// Format 9 where the device takes it, else its 8-bit variant.
Texture2D* CreateLookup(const char* name, int32_t width, int32_t height, bool sixteenBit, Fill8 fill8, Fill16 fill16)
{
    Texture2D* texture = sixteenBit ? CreateBuiltinTexture2D16(name, width, height, kTexFormatR16, fill16, 0, false)
                                    : CreateBuiltinTexture2D(name, width, height, kTexFormatAlpha8, fill8, 0, false);
    if (texture != nullptr)
        ClampBuiltin(*texture);
    return texture;
}

void AssignDeviceBindings(GfxDevice& device)
{
    BuiltinShaderParamValues& values = static_cast<GfxDeviceBase&>(device).GetBuiltinParamValues();
    const BuiltinTextureSet& b = s_Builtins;
    const Texture* const textures[kDeviceBindingCount] = {
        b.white,     b.black,        b.red,          b.grey,           b.grey,         b.grayscaleRamp, b.grayscaleRamp,
        b.normalMap, b.blackCube,    b.black,        b.black,          b.black,        b.black,         b.black,
        b.black,     b.ditherMask3D, b.ditherMask2D, b.randomRotation, b.nhxRoughness, b.blackCube,
    };
    for (int32_t k = 0; k < kDeviceBindingCount; ++k)
    {
        const Texture* texture = textures[k];
        AssignTextureBinding(values.textures[k], BuiltinIdOf(texture),
                             texture != nullptr ? texture->GetTextureDimension() : 0, 0,
                             int32_t(FastPropertyName::kBuiltinTextureTag | uint32_t(k)));
    }
}
} // namespace

Texture2D* CreateBuiltinTexture2D(const char* name, int32_t width, int32_t height, TextureFormat format, Fill8 fill,
                                  int32_t colorSpace, bool mips)
{
    return CreateFilledTexture2D<uint8_t>(name, width, height, format, fill, colorSpace, mips);
}

Texture2D* CreateBuiltinTexture2D16(const char* name, int32_t width, int32_t height, TextureFormat format, Fill16 fill,
                                    int32_t colorSpace, bool mips)
{
    return CreateFilledTexture2D<uint16_t>(name, width, height, format, fill, colorSpace, mips);
}

void InitBuiltinTextures()
{
    GfxDevice* device = GfxDeviceInstance();
    if (s_Builtins.created || device == nullptr)
        return;
    s_Builtins.created = true;
    if (!s_ShutdownReleaseRegistered)
    {
        EngineCallbacks::Get().destroyingRemainingObjects.Register(&ReleaseBuiltinTexturesAtShutdown);
        s_ShutdownReleaseRegistered = true;
    }
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const bool sixteenBit = caps.supportsTextureFormat[kTexFormatR16];
    BuiltinTextureSet& b = s_Builtins;
    b.normalMap = CreateBuiltinTexture2D("TessalyNormalMap", 4, 4, kTexFormatRGBA32, &FillNormalMap, 0, false);
    b.white = CreateBuiltinTexture2D("TessalyWhite", 4, 4, kTexFormatRGBA32, &FillWhite, kBuiltinColorSpaceSRGB, false);
    b.black = CreateBuiltinTexture2D("TessalyBlack", 4, 4, kTexFormatRGBA32, &FillBlack, kBuiltinColorSpaceSRGB, false);
    b.randomRotation =
        CreateBuiltinTexture2D("TessalyRandomRotation", 16, 16, kTexFormatRGBA32, &FillRandomRotation, 0, false);
    b.red = CreateBuiltinTexture2D("TessalyRed", 4, 4, kTexFormatRGBA32, &FillRed, kBuiltinColorSpaceSRGB, true);
    b.grey = CreateBuiltinTexture2D("TessalyGrey", 4, 4, kTexFormatRGBA32, &FillGrey, kBuiltinColorSpaceSRGB, false);
    b.grayscaleRamp =
        CreateBuiltinTexture2D("TessalyGrayscaleRamp", 256, 2, kTexFormatRGBA32, &FillGrayscaleRamp, 0, false);
    ClampBuiltin(*b.grayscaleRamp);
    b.halo = CreateBuiltinTexture2D("TessalyHalo", 64, 64, kTexFormatAlpha8, &FillHalo, 0, false);
    ClampBuiltin(*b.halo);
    b.attenuation = CreateLookup("TessalyAttenuation", 1024, 1, sixteenBit, &FillAttenuation, &FillAttenuation16);
    b.blackCube = CreateCube("TessalyBlackCube", kBlackPixel);
    CreateDefaultTextures(caps);
    CreateDitherMasks(caps);
    b.nhxRoughness = CreateLookup("TessalyNHxRoughness", 256, 64, sixteenBit, &FillNHxRoughness, &FillNHxRoughness16);
    b.defaults.textureForDimension[1] = b.defaults.textureForDimension[kTexDim2D];
    RegisterShaderDefaultResources(&b.defaults);
    AssignDeviceBindings(*device);
}

Texture2D* GetBuiltinWhiteTexture()
{
    return s_Builtins.white;
}

Texture2D* GetBuiltinBlackTexture()
{
    return s_Builtins.black;
}

Texture2D* GetBuiltinAttenuationTexture()
{
    return s_Builtins.attenuation;
}

Texture2D* GetBuiltinHaloTexture()
{
    return s_Builtins.halo;
}

Cubemap* GetBuiltinBlackCubeTexture()
{
    return s_Builtins.blackCube;
}

TextureID GetBuiltinBlackTextureId()
{
    return BuiltinIdOf(s_Builtins.black);
}

TextureID GetBuiltinBlackCubeTextureId()
{
    return BuiltinIdOf(s_Builtins.blackCube);
}

TextureID GetDefaultTextureId(int32_t dimension)
{
    return dimension >= 0 && dimension < kBuiltinDimensionCount ? s_Builtins.defaults.textureForDimension[dimension]
                                                                : 0;
}

const BuiltinTextureRecord* GetDefaultTexEnv(int32_t dimension)
{
    return dimension >= 0 && dimension < kBuiltinDimensionCount ? &s_Builtins.defaultTexEnvs[dimension] : nullptr;
}
