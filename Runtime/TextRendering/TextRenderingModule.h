#pragma once
#include "Runtime/Core/Modules/ITextRendering.h"
#include "Runtime/Core/Modules/ModuleRegistration.h"

// The text rendering module object: the module's operations over the process's generator cache; it
// keeps no state of its own. Lives from module initialise to module clean-up.
class TextMeshGeneratorCache;

class TextRenderingModule : public TextRendering::ITextRendering
{
public:
    TextMeshGenerator* GetTextMeshGenerator(std::u16string_view text, TextRendering::Font* font,
                                            const TextLayoutSettings& settings) override;
    Vector2f GetCursorPosition(const TextMeshGenerator& generator, const Rectf& rect, int32_t characterIndex) override;
    int32_t GetCursorIndex(const TextMeshGenerator& generator, const Rectf& rect, Vector2f position) override;
    void FlushGenerators() override;
    int32_t GetCharacterIndexAtOffset(TextRendering::Font* font, std::u16string_view text, int32_t size, int32_t style,
                                      float offset) override;
};

// The module's static registration: its initialise and clean-up join the module callback registry's
// lists, run by engine start-up and shut-down.
void RegisterTextRenderingModule();
// The process's generators, which the module's operations keep.
const TextMeshGeneratorCache& GetTextMeshGeneratorCache();
// Frees the cache's generators that more than five frames have not used, by the time manager's frame
// count; nothing while the module is not initialised. The player loop's font upkeep hook.
void TrimTextMeshGenerators();
