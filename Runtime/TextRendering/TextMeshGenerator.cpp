#include "Runtime/TextRendering/TextMeshGenerator.h"

#include <algorithm>

TextLayoutSettings TextMeshGenerator::Clamped(TextLayoutSettings settings)
{
    settings.fontSize = std::min(settings.fontSize, kMaxFontSize);
    settings.bestFitMinSize = std::min(settings.bestFitMinSize, kMaxFontSize);
    settings.bestFitMaxSize = std::min(settings.bestFitMaxSize, kMaxFontSize);
    return settings;
}

TextMeshGenerator::TextMeshGenerator(int32_t fontInstanceID, const FontFace* face, std::u16string_view text,
                                     const TextLayoutSettings& settings)
    : m_FontInstanceID(fontInstanceID), m_Text(text), m_Settings(Clamped(settings)),
      m_Layout(face != nullptr ? LayOutText(*face, m_Text, m_Settings) : TextLayout{})
{
}

bool TextMeshGenerator::Matches(int32_t fontInstanceID, std::u16string_view text,
                                const TextLayoutSettings& settings) const
{
    return m_FontInstanceID == fontInstanceID && m_Text == text && m_Settings == Clamped(settings);
}

TextMeshGenerator& TextMeshGeneratorCache::Get(int32_t fontInstanceID, const FontFace* face, std::u16string_view text,
                                               const TextLayoutSettings& settings, int32_t frame)
{
    const auto found =
        std::find_if(m_Generators.begin(), m_Generators.end(),
                     [&](const auto& generator) { return generator->Matches(fontInstanceID, text, settings); });
    TextMeshGenerator& generator =
        found != m_Generators.end()
            ? **found
            : *m_Generators.emplace_back(std::make_unique<TextMeshGenerator>(fontInstanceID, face, text, settings));
    generator.SetLastUsedFrame(frame);
    return generator;
}

void TextMeshGeneratorCache::Trim(int32_t frame)
{
    for (size_t i = m_Generators.size(); i-- > 0;)
    {
        if (frame - m_Generators[i]->GetLastUsedFrame() > kUnusedFramesKept)
            m_Generators.erase(m_Generators.begin() + static_cast<ptrdiff_t>(i));
    }
}
