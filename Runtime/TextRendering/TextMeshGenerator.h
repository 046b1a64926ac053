#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/TextRendering/TextLayout.h"

// One text laid out in one font with one set of settings, kept while it is used. The font is known by
// its instance id, so a generator outliving its font holds nothing of it; its face lays the text out
// (a font without face lays out nothing).
class TextMeshGenerator
{
public:
    // Larger sizes are laid out at this one.
    static constexpr int32_t kMaxFontSize = 500;

    TextMeshGenerator(int32_t fontInstanceID, const FontFace* face, std::u16string_view text,
                      const TextLayoutSettings& settings);

    // The settings are compared after clamping, as the generator lays them out.
    bool Matches(int32_t fontInstanceID, std::u16string_view text, const TextLayoutSettings& settings) const;
    int32_t GetFontInstanceID() const { return m_FontInstanceID; }
    const TextLayout& GetLayout() const { return m_Layout; }
    // As laid out: clamped.
    const TextLayoutSettings& GetSettings() const { return m_Settings; }
    int32_t GetLastUsedFrame() const { return m_LastUsedFrame; }
    void SetLastUsedFrame(int32_t frame) { m_LastUsedFrame = frame; }

    static TextLayoutSettings Clamped(TextLayoutSettings settings);

private:
    int32_t m_FontInstanceID;
    std::u16string m_Text;
    TextLayoutSettings m_Settings;
    TextLayout m_Layout;
    int32_t m_LastUsedFrame = 0;
};

// The generators text drawing asks for, reused while the same text is drawn the same way. Main thread.
class TextMeshGeneratorCache
{
public:
    // Generators unused for more frames than this are freed by the trim.
    static constexpr int32_t kUnusedFramesKept = 5;

    // The generator for the text, font and settings, made with the font's face when none matches;
    // stamped with the frame.
    TextMeshGenerator& Get(int32_t fontInstanceID, const FontFace* face, std::u16string_view text,
                           const TextLayoutSettings& settings, int32_t frame);
    // Frees every generator last used more than kUnusedFramesKept frames before `frame`.
    void Trim(int32_t frame);
    void Flush() { m_Generators.clear(); }
    size_t Size() const { return m_Generators.size(); }

private:
    std::vector<std::unique_ptr<TextMeshGenerator>> m_Generators;
};
