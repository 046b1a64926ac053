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
PPtr<Texture2D> s_Texture;
// The font file is read once: a missing one is reported once, not at every text drawn without a font.
bool s_Unreadable = false;

// Registered, reset, awoken and named as a built-in.
template <class T> T* CreateObject(BuiltinInstanceIDLookup lookup, MemLabel label)
{
    int32_t instanceID = lookup != nullptr ? lookup(*T::GetStaticTypeRecord(), kBuiltinFontName) : 0;
    if (instanceID != 0 && InstanceIDToObjectThreadSafe(instanceID, 0) != nullptr)
        instanceID = 0;
    auto* object = static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), instanceID, label, kCreateObjectDefault));
    if (object == nullptr)
        return nullptr;
    object->ResetToDefaults();
    object->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    object->SetHideFlags(kBuiltinHideFlags);
    object->SetName(kBuiltinFontName);
    return object;
}

std::vector<uint8_t> ReadFontFile()
{
    std::ifstream file(TESSALY_BUILTIN_FONT_FILE, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}
} // namespace

void CreateBuiltinFont(BuiltinInstanceIDLookup lookup)
{
    if (s_Unreadable || s_Font.Dereference() != nullptr)
        return;
    Font* font = CreateObject<Font>(lookup, kMemFont);
    Texture2D* texture = CreateObject<Texture2D>(lookup, kMemTexture);
    if (font == nullptr || texture == nullptr)
    {
        Object::DestroyAndFree(font);
        Object::DestroyAndFree(texture);
        return;
    }
    font->SetTexture(texture);
    const std::vector<uint8_t> data = ReadFontFile();
    if (!font->SetFontData(data.data(), data.size()))
    {
        ErrorString("The built-in font " TESSALY_BUILTIN_FONT_FILE " could not be read");
        s_Unreadable = true;
        Object::DestroyAndFree(font);
        Object::DestroyAndFree(texture);
        return;
    }
    if (Material* material = CreateObject<Material>(lookup, kMemFont))
    {
        // Saved as a stored material would hold it, so that it stays without a shader declaring it.
        const int32_t mainTexture = FastPropertyName::IdFromName("_MainTex");
        material->GetSavedProperties().m_TexEnvs[mainTexture] = TessalyTexEnv{};
        material->SetTextureProperty(mainTexture, texture);
        font->SetMaterial(material);
        s_Material = PPtr<Material>(material);
    }
    s_Font = PPtr<Font>(font);
    s_Texture = PPtr<Texture2D>(texture);
}

Font* GetBuiltinFont()
{
    CreateBuiltinFont(nullptr);
    return s_Font.Dereference();
}

void DestroyBuiltinFont()
{
    Object::DestroyAndFree(s_Material.Dereference());
    Object::DestroyAndFree(s_Font.Dereference());
    Object::DestroyAndFree(s_Texture.Dereference());
    s_Font = PPtr<Font>();
    s_Material = PPtr<Material>();
    s_Texture = PPtr<Texture2D>();
    s_Unreadable = false;
}
} // namespace TextRendering
