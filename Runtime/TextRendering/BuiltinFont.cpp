#include "Runtime/TextRendering/BuiltinFont.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/TextRendering/Font.h"

namespace TextRendering
{
namespace
{
constexpr const char* kBuiltinFontName = "Arial.ttf";
// Hidden, not saved, not unloaded.
constexpr uint32_t kBuiltinHideFlags = 61;

PPtr<Font> s_Font;
PPtr<Material> s_Material;

Font* CreateBuiltinFont()
{
    std::ifstream file(TESSALY_BUILTIN_FONT_FILE, std::ios::binary);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto* font = static_cast<Font*>(Object::Produce(Font::GetStaticTypeRecord(), 0, kMemFont, kCreateObjectDefault));
    if (font == nullptr)
        return nullptr;
    font->ResetToDefaults();
    font->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    font->SetHideFlags(kBuiltinHideFlags);
    font->SetName(kBuiltinFontName);
    if (!font->SetFontData(data.data(), data.size()))
    {
        ErrorString("The built-in font " TESSALY_BUILTIN_FONT_FILE " could not be read");
        Object::DestroyAndFree(font);
        return nullptr;
    }
    if (Material* material = Material::CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemFont))
    {
        material->SetHideFlags(kBuiltinHideFlags);
        material->SetName(kBuiltinFontName);
        // Saved as a stored material would hold it, so that it stays without a shader declaring it.
        const int32_t mainTexture = FastPropertyName::IdFromName("_MainTex");
        material->GetSavedProperties().m_TexEnvs[mainTexture] = TessalyTexEnv{};
        material->SetTextureProperty(mainTexture, font->GetTexture());
        font->SetMaterial(material);
        s_Material = PPtr<Material>(material);
    }
    return font;
}
} // namespace

Font* GetBuiltinFont()
{
    if (Font* font = s_Font.Dereference())
        return font;
    Font* font = CreateBuiltinFont();
    s_Font = PPtr<Font>(font);
    return font;
}

void DestroyBuiltinFont()
{
    Object::DestroyAndFree(s_Material.Dereference());
    Object::DestroyAndFree(s_Font.Dereference());
    s_Font = PPtr<Font>();
    s_Material = PPtr<Material>();
}
} // namespace TextRendering
