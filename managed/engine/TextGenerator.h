#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Rect.h"
#include "managed/engine/TextGenerationSettings.h"
#include "managed/engine/UIVertex.h"

namespace TessalyEngine
{
// TessalyEngine.UICharInfo: a generated character's cursor (the top of its line, in pixels from the
// pivot) and its advance, as native code writes it.
struct UICharInfo
{
    PRAVIX_VALUE_TYPE(UICharInfo)

    PRAVIX_FIELD(cursorPos, pravix::kFieldPublic, Vector2);
    PRAVIX_FIELD(charWidth, pravix::kFieldPublic, float) = 0.0f;
};
static_assert(sizeof(UICharInfo) == 12);

// TessalyEngine.UILineInfo: a generated line's first character, its height and its top, in pixels.
struct UILineInfo
{
    PRAVIX_VALUE_TYPE(UILineInfo)

    PRAVIX_FIELD(startCharIdx, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(height, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(topY, pravix::kFieldPublic, float) = 0.0f;
};
static_assert(sizeof(UILineInfo) == 12);

// TessalyEngine.TextGenerator: lays strings out into UI vertices, character and line records through its
// native generator, and keeps the last generation: populating again with the same string and settings
// costs nothing. Dispose it, or the finaliser releases the native generator; either releases it once.
class TextGenerator : public pravix::Object, public pravix::IDisposable
{
    PRAVIX_OBJECT(TextGenerator, pravix::Object)
public:
    TextGenerator() : TextGenerator(50) {}
    // Lists with room for that many characters.
    explicit TextGenerator(int32_t initialCapacity);
    void Finalize() override;
    PRAVIX_VIRTUAL_MESSAGE(void, Dispose) override;

    // The next populate generates again whatever it is given.
    void Invalidate() { m_HasGenerated = false; }
    // True when the generation has no errors.
    bool Populate(pravix::String* str, const TextGenerationSettings& settings);
    // The same, logging each error against the context object.
    bool PopulateWithErrors(pravix::String* str, const TextGenerationSettings& settings, GameObject* context);
    // Measure the text running on without bounds; the generator then holds the measuring generation.
    float GetPreferredWidth(pravix::String* str, const TextGenerationSettings& settings);
    float GetPreferredHeight(pravix::String* str, const TextGenerationSettings& settings);

    // The last generation's results, fetched from native code once per generation into lists kept for
    // the generator's life.
    pravix::List<UIVertex>* GetVerts();
    pravix::List<UICharInfo>* GetCharacters();
    pravix::List<UILineInfo>* GetLines();
    void GetVertices(pravix::List<UIVertex>* vertices);
    void GetCharacters(pravix::List<UICharInfo>* characters);
    void GetLines(pravix::List<UILineInfo>* lines);

    Rect GetRectExtents();
    int32_t GetCharacterCount();
    // Without the cursor after the last character: −1 when nothing was generated.
    int32_t GetCharacterCountVisible() { return GetCharacterCount() - 1; }
    int32_t GetLineCount();

    // The native generator; 0 once released.
    PRAVIX_FIELD(m_Ptr, pravix::kFieldPublic, intptr_t) = 0;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void Init();
    void Dispose_cpp();
    uint32_t PopulateWithError(pravix::String* str, const TextGenerationSettings& settings);
    uint32_t PopulateAlways(pravix::String* str, const TextGenerationSettings& settings);
    TextGenerationSettings ValidatedSettings(const TextGenerationSettings& settings);

    PRAVIX_FIELD(m_LastString, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_LastSettings, pravix::kFieldPrivate, TextGenerationSettings);
    PRAVIX_FIELD(m_HasGenerated, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_LastValid, pravix::kFieldPrivate, uint32_t) = 0;
    PRAVIX_FIELD(m_Verts, pravix::kFieldPrivate, pravix::Ref<pravix::List<UIVertex>>);
    PRAVIX_FIELD(m_Characters, pravix::kFieldPrivate, pravix::Ref<pravix::List<UICharInfo>>);
    PRAVIX_FIELD(m_Lines, pravix::kFieldPrivate, pravix::Ref<pravix::List<UILineInfo>>);
    PRAVIX_FIELD(m_CachedVerts, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_CachedCharacters, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_CachedLines, pravix::kFieldPrivate, bool) = false;
};
} // namespace TessalyEngine
