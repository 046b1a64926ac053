#include "tools/Content/PngTextureImport.h"

#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Image/TextureFormatUtilities.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TypeTreeJson.h"
#include "tools/Content/PngImage.h"
#include "tools/Content/StoredObjectRead.h"

namespace pngtextureimportdetail
{
constexpr const char* kImportSettings[] = {"m_Name",       "m_TextureFormat", "m_MipCount", "m_TextureSettings",
                                           "m_ColorSpace", "m_IsReadable"};
constexpr const char* kFilledFields[] = {"m_Width",      "m_Height",           "m_CompleteImageSize",
                                         "m_ImageCount", "m_TextureDimension", "image data"};

// The formats a PNG is imported to, with the decoded RGBA channels each keeps.
struct ImportFormat
{
    TextureFormat format;
    int32_t channelCount;
    int32_t channels[4];
};
constexpr ImportFormat kImportFormats[] = {
    {kTexFormatAlpha8, 1, {3}}, {kTexFormatRGB24, 3, {0, 1, 2}}, {kTexFormatRGBA32, 4, {0, 1, 2, 3}}};
constexpr const ImportFormat& kDefaultImportFormat = kImportFormats[2];

template <size_t N> bool Listed(const char* name, const char* const (&names)[N])
{
    for (const char* listed : names)
    {
        if (std::strcmp(name, listed) == 0)
            return true;
    }
    return false;
}

struct Settings
{
    const ImportFormat* format = &kDefaultImportFormat;
    bool fullChain = true;
};

// Every member is an import setting, and the format and mip count are ones the import makes; false with
// the reason and the value at fault.
bool ReadSettings(const JsonValue* settings, Settings& read, const JsonValue*& at, std::string& reason)
{
    if (settings == nullptr)
        return true;
    at = settings;
    if (!settings->IsObject())
    {
        reason = "the import settings of a texture from a PNG are an object of its fields";
        return false;
    }
    for (const auto& member : settings->GetObject())
    {
        const char* name = member.name.GetString();
        at = &member.value;
        if (Listed(name, kFilledFields))
        {
            reason = FormatToString("\"%s\" is not given: the import fills it from the PNG", name);
            return false;
        }
        if (!Listed(name, kImportSettings))
        {
            reason = FormatToString("\"%s\" is not an import setting of a texture from a PNG (m_Name, "
                                    "m_TextureFormat, m_MipCount, m_TextureSettings, m_ColorSpace, m_IsReadable)",
                                    name);
            return false;
        }
    }
    const auto format = settings->FindMember("m_TextureFormat");
    if (format != settings->MemberEnd())
    {
        at = &format->value;
        read.format = nullptr;
        for (const ImportFormat& candidate : kImportFormats)
        {
            if (format->value.IsInt() && format->value.GetInt() == candidate.format)
                read.format = &candidate;
        }
        if (read.format == nullptr)
        {
            reason = "\"m_TextureFormat\" of a texture from a PNG is 1 (Alpha8), 3 (RGB24) or 4 (RGBA32)";
            return false;
        }
    }
    const auto mipCount = settings->FindMember("m_MipCount");
    if (mipCount != settings->MemberEnd())
    {
        at = &mipCount->value;
        if (!mipCount->value.IsInt() || mipCount->value.GetInt() != 1)
        {
            reason = "\"m_MipCount\" of a texture from a PNG is 1 (the base level alone) or left out (the full chain)";
            return false;
        }
        read.fullChain = false;
    }
    return true;
}

// The picture's pixels in the format.
std::vector<uint8_t> ImportedPixels(const PngImage& image, const ImportFormat& format)
{
    const size_t pixelCount = size_t(image.width) * size_t(image.height);
    const size_t channels = size_t(format.channelCount);
    std::vector<uint8_t> pixels(pixelCount * channels);
    for (size_t pixel = 0; pixel < pixelCount; pixel++)
    {
        for (size_t c = 0; c < channels; c++)
            pixels[pixel * channels + c] = image.rgba[pixel * 4 + size_t(format.channels[c])];
    }
    return pixels;
}

// Copies the packed pixels into the texture's base level and makes the levels below it as the runtime makes
// them for a loaded picture.
void FillLevels(Texture2D& texture, const std::vector<uint8_t>& pixels)
{
    ImageView view;
    if (!texture.GetImageView(view, 0, 0))
        return;
    const size_t rowBytes = size_t(GetRowBytesFromWidthAndFormat(view.width, view.format));
    for (int32_t row = 0; row < view.height; row++)
        std::memcpy(view.Row(row), pixels.data() + size_t(row) * rowBytes, rowBytes);
    texture.RebuildMipMap();
}
} // namespace pngtextureimportdetail

bool ImportPngTexture(const std::string& pngPath, const JsonValue& source, const JsonValue* settings,
                      const TypeTreeJsonSource& where, const TypeTree& tree, const dynamic_array<uint8_t>& defaults,
                      dynamic_array<uint8_t>& data, std::string& error)
{
    using namespace pngtextureimportdetail;
    const auto fail = [&](const JsonValue& at, const std::string& reason)
    {
        error = FormatToString("%s:%zu: %s: %s", where.fileName.c_str(), where.document->LineOf(at),
                               where.objectName.c_str(), reason.c_str());
        return false;
    };
    Settings read;
    const JsonValue* at = nullptr;
    std::string reason;
    if (!ReadSettings(settings, read, at, reason))
        return fail(*at, reason);
    // The settings in their stored form first, so that a mistake in them is named at its line.
    const JsonValue empty(rapidjson::kObjectType);
    dynamic_array<uint8_t> settled(kMemTempAlloc);
    if (!TypeTreeJsonToData(tree, defaults.data(), defaults.size(), settings != nullptr ? *settings : empty, where,
                            settled, nullptr, error))
        return false;
    PngImage image;
    if (!DecodePngFile(pngPath.c_str(), Texture2D::kMaxSize, image, reason))
        return fail(source, reason);

    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    if (!ReadStoredObject(*texture, tree, settled))
    {
        Object::DestroyAndFree(texture);
        return fail(source, "the import settings do not read back as the texture's fields");
    }
    const int32_t mipCount = read.fullChain ? ComputeMipCount(image.width, image.height, 1) : 1;
    const bool made =
        texture->InitTexture(image.width, image.height, read.format->format,
                             read.fullChain ? uint32_t(Texture2D::kMipMapsRequested) : 0u, 1, mipCount, nullptr);
    if (made)
    {
        FillLevels(*texture, ImportedPixels(image, *read.format));
        data.clear();
        WriteObjectToBytes(*texture, data, 0);
    }
    Object::DestroyAndFree(texture);
    return made || fail(source, FormatToString("'%s' makes no texture of %dx%d pixels", pngPath.c_str(), image.width,
                                               image.height));
}
