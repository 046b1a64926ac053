#include "Runtime/Bindings/TextGeneratorBindings.h"

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "Platform/Pravix/List.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/TextRenderingManagedTypeTable.h"
#include "Runtime/TextRendering/Font.h"
#include "Runtime/TextRendering/TextGenerator.h"
#include "managed/engine/UIVertex.h"

namespace textgeneratorbindingdetail
{
using NativeGenerator = TextRendering::TextGenerator;

// The records are copied as they lie: the managed ones must have the native layout.
static_assert(sizeof(TessalyEngine::UIVertex) == sizeof(TextRendering::UIVertex) &&
              offsetof(TessalyEngine::UIVertex, color) == offsetof(TextRendering::UIVertex, color) &&
              offsetof(TessalyEngine::UIVertex, uv0) == offsetof(TextRendering::UIVertex, uv0) &&
              offsetof(TessalyEngine::UIVertex, uv1) == offsetof(TextRendering::UIVertex, uv1) &&
              offsetof(TessalyEngine::UIVertex, tangent) == offsetof(TextRendering::UIVertex, tangent));
static_assert(sizeof(TessalyEngine::UICharInfo) == sizeof(TextCharacter) &&
              offsetof(TessalyEngine::UICharInfo, charWidth) == offsetof(TextCharacter, charWidth));
static_assert(sizeof(TessalyEngine::UILineInfo) == sizeof(TextLine) &&
              offsetof(TessalyEngine::UILineInfo, height) == offsetof(TextLine, height) &&
              offsetof(TessalyEngine::UILineInfo, topY) == offsetof(TextLine, topY));

NativeGenerator* GeneratorOf(TessalyEngine::TextGenerator* self)
{
    if (self == nullptr || self->m_Ptr == 0)
        RaiseManagedNullReferenceException("GetRef");
    return reinterpret_cast<NativeGenerator*>(self->m_Ptr);
}

// The three fields of a managed generic list that the result copies write.
struct ListFields
{
    void* header[2];
    ManagedObjectPtr items;
    int32_t count;
    int32_t version;
};
static_assert(sizeof(ListFields) == sizeof(pravix::List<TessalyEngine::UILineInfo>));

// The records from index 0 of the list's item array, replaced by one of exactly their number when it is
// shorter; the count set and the version advanced.
template <class Managed, class Native>
void FillList(pravix::Object* list, ManagedClassHandle elementClass, const std::vector<Native>& records)
{
    static_assert(sizeof(Managed) == sizeof(Native));
    if (list == nullptr)
        RaiseManagedArgumentException("The results list cannot be null");
    ListFields& fields = *reinterpret_cast<ListFields*>(list);
    const auto n = static_cast<int32_t>(records.size());
    if (fields.items == nullptr || ManagedArrayLength(fields.items) < n)
        fields.items = NewManagedArray(elementClass, sizeof(Managed), n);
    if (n > 0)
        std::memcpy(ManagedArrayElementAddress(fields.items, 0, sizeof(Managed)), records.data(),
                    records.size() * sizeof(Native));
    fields.count = n;
    fields.version++;
}
} // namespace textgeneratorbindingdetail

using namespace textgeneratorbindingdetail;

void TextGeneratorInit(TessalyEngine::TextGenerator* self)
{
    self->m_Ptr = reinterpret_cast<intptr_t>(new NativeGenerator());
}

void TextGeneratorDisposeCpp(TessalyEngine::TextGenerator* self)
{
    if (self == nullptr || self->m_Ptr == 0)
        return;
    auto* generator = reinterpret_cast<NativeGenerator*>(self->m_Ptr);
    // Cleared first, so that the finaliser after an explicit dispose releases nothing more.
    self->m_Ptr = 0;
    delete generator;
}

bool TextGeneratorPopulateInternal(TessalyEngine::TextGenerator* self, pravix::String* str, pravix::Object* font,
                                   TessalyEngine::Color* color, int32_t fontSize, float scaleFactor, float lineSpacing,
                                   int32_t style, bool richText, bool bestFit, int32_t bestFitMinSize,
                                   int32_t bestFitMaxSize, int32_t verticalOverflow, int32_t horizontalOverflow,
                                   bool updateBounds, int32_t anchor, float extentsX, float extentsY, float pivotX,
                                   float pivotY, bool generateOutOfBounds, bool alignByGeometry, uint32_t* error)
{
    NativeGenerator* generator = GeneratorOf(self);
    TextRendering::TextGenerationSettings settings;
    settings.color = ColorRGBAf(color->r, color->g, color->b, color->a);
    settings.fontSize = fontSize;
    settings.fontStyle = static_cast<FontStyle>(style);
    settings.scaleFactor = scaleFactor;
    settings.lineSpacing = lineSpacing;
    settings.richText = richText;
    settings.bestFit = bestFit;
    settings.bestFitMinSize = bestFitMinSize;
    settings.bestFitMaxSize = bestFitMaxSize;
    settings.verticalOverflow = verticalOverflow;
    settings.horizontalOverflow = horizontalOverflow;
    settings.updateBounds = updateBounds;
    settings.textAnchor = static_cast<TextAnchor>(anchor);
    settings.generationExtents = Vector2f(extentsX, extentsY);
    settings.pivot = Vector2f(pivotX, pivotY);
    settings.generateOutOfBounds = generateOutOfBounds;
    settings.alignByGeometry = alignByGeometry;
    const std::u16string_view text =
        str != nullptr ? std::u16string_view(str->Chars(), static_cast<size_t>(str->Length())) : std::u16string_view();
    uint32_t errors = 0;
    const bool generated = generator->Populate(text, NativeOrNull<TextRendering::Font>(font), settings, errors);
    *error = errors;
    return generated;
}

void TextGeneratorGetCharactersInternal(TessalyEngine::TextGenerator* self, pravix::Object* characters)
{
    FillList<TessalyEngine::UICharInfo>(characters, GetTextRenderingManagedTypeTable().uiCharInfo,
                                        GeneratorOf(self)->GetCharacters());
}

void TextGeneratorGetLinesInternal(TessalyEngine::TextGenerator* self, pravix::Object* lines)
{
    FillList<TessalyEngine::UILineInfo>(lines, GetTextRenderingManagedTypeTable().uiLineInfo,
                                        GeneratorOf(self)->GetLines());
}

void TextGeneratorGetVerticesInternal(TessalyEngine::TextGenerator* self, pravix::Object* vertices)
{
    FillList<TessalyEngine::UIVertex>(vertices, GetTextRenderingManagedTypeTable().uiVertex,
                                      GeneratorOf(self)->GetVertices());
}

void TextGeneratorGetRectExtents(TessalyEngine::TextGenerator* self, TessalyEngine::Rect* extents)
{
    const Rectf& rect = GeneratorOf(self)->GetRectExtents();
    *extents = TessalyEngine::Rect(rect.x, rect.y, rect.width, rect.height);
}

int32_t TextGeneratorGetCharacterCount(TessalyEngine::TextGenerator* self)
{
    return static_cast<int32_t>(GeneratorOf(self)->GetCharacters().size());
}

int32_t TextGeneratorGetLineCount(TessalyEngine::TextGenerator* self)
{
    return static_cast<int32_t>(GeneratorOf(self)->GetLines().size());
}
