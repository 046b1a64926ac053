#include "Runtime/TextRendering/Font.h"

#include <cstring>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Shaders/Material.h"

namespace TextRendering
{
ClassTypeRecord Font::s_TypeRecord;

namespace
{
Font::TextureRebuiltCallback s_TextureRebuilt = nullptr;
} // namespace

void Font::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Font>(&NamedObject::s_TypeRecord, kClassID, "Font", "TextRendering", false));
}

void Font::SetTextureRebuiltCallback(TextureRebuiltCallback callback)
{
    s_TextureRebuilt = callback;
}

Font::TextureRebuiltCallback Font::GetTextureRebuiltCallback()
{
    return s_TextureRebuilt;
}

Font::Font(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}

Font::~Font() = default;

void Font::CleanupBeforeDestroy()
{
    ReleaseOwnedTexture();
    NamedObject::CleanupBeforeDestroy();
}

void Font::ReleaseOwnedTexture()
{
    if (!m_OwnsTexture)
        return;
    Texture2D* texture = m_Texture.Dereference();
    m_Texture = PPtr<Texture2D>();
    m_OwnsTexture = false;
    Object::DestroyAndFree(texture);
}

bool Font::SetFontData(const uint8_t* data, size_t size)
{
    std::unique_ptr<FontFace> face = FontFace::FromMemory(data, size);
    if (face == nullptr)
        return false;
    m_Face = std::move(face);
    if (m_FontNames.empty())
        m_FontNames.emplace_back(m_Face->GetFamilyName());
    m_DynamicTexture = std::make_unique<DynamicFontTexture>(*m_Face);
    m_DynamicTexture->SetRebuiltCallback([this] { OnTextureRebuilt(); });
    UploadTexture();
    return true;
}

Material* Font::GetMaterial() const
{
    return m_Material.Dereference();
}

void Font::SetMaterial(Material* material)
{
    m_Material = PPtr<Material>(material);
}

Texture2D* Font::GetTexture() const
{
    return m_Texture.Dereference();
}

void Font::SetTexture(Texture2D* texture)
{
    if (texture != GetTexture())
        ReleaseOwnedTexture();
    m_Texture = PPtr<Texture2D>(texture);
}

bool Font::HasCharacter(char16_t character) const
{
    return m_Face != nullptr && m_Face->HasCharacter(character);
}

void Font::RequestCharactersInTexture(std::u16string_view text, int32_t size, FontStyle style)
{
    if (m_DynamicTexture == nullptr)
        return;
    m_DynamicTexture->RequestCharacters(text, size != 0 ? size : m_FontSize, style);
    // A rebuild has uploaded already.
    if (m_DynamicTexture->GetChangeCount() != m_UploadedChangeCount)
        UploadTexture();
}

bool Font::GetCharacterInfo(char16_t character, int32_t size, FontStyle style, CharacterInfo& out) const
{
    return m_DynamicTexture != nullptr &&
           m_DynamicTexture->GetCharacterInfo(character, size != 0 ? size : m_FontSize, style, out);
}

void Font::ResetDynamicTexture()
{
    if (m_Face == nullptr)
        return;
    m_DynamicTexture = std::make_unique<DynamicFontTexture>(*m_Face);
    m_DynamicTexture->SetRebuiltCallback([this] { OnTextureRebuilt(); });
    UploadTexture();
    if (s_TextureRebuilt != nullptr)
        s_TextureRebuilt(*this);
}

void Font::OnTextureRebuilt()
{
    // The rebuilt texels must be on the texture before anyone told asks for uvs again.
    UploadTexture();
    if (s_TextureRebuilt != nullptr)
        s_TextureRebuilt(*this);
}

void Font::UploadTexture()
{
    Texture2D* texture = GetTexture();
    if (texture == nullptr)
    {
        texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemTexture, kCreateObjectDefault));
        if (texture == nullptr)
            return;
        texture->ResetToDefaults();
        texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        texture->SetHideFlags(GetHideFlags());
        texture->SetName(GetName());
        m_Texture = PPtr<Texture2D>(texture);
        m_OwnsTexture = true;
    }
    m_UploadedChangeCount = m_DynamicTexture->GetChangeCount();
    const int32_t width = m_DynamicTexture->Width();
    const int32_t height = m_DynamicTexture->Height();
    if ((texture->GetWidth() != width || texture->GetHeight() != height ||
         texture->GetTextureFormat() != kTexFormatAlpha8) &&
        !texture->InitTexture(width, height, kTexFormatAlpha8, 0, 1, 1, nullptr))
        return;
    ImageView level;
    if (!texture->GetImageView(level, 0, 0))
        return;
    const uint8_t* pixels = m_DynamicTexture->Pixels().data();
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(level.Row(row), pixels + static_cast<size_t>(row) * static_cast<size_t>(width),
                    static_cast<size_t>(width));
    texture->Apply(false, false);
}
} // namespace TextRendering
