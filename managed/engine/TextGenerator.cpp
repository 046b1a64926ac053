#include "managed/engine/TextGenerator.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/StringView.h"
#include "managed/engine/Debug.h"
#include "managed/engine/InternalCalls/TextGeneratorCalls.h"

ENGINE_VALUE_TYPE(UICharInfo) {}
ENGINE_VALUE_TYPE(UILineInfo) {}
ENGINE_CLASS(TextGenerator, pravix::Object)
{
    using TessalyEngine::TextGenerator;
    c.Implements<pravix::IDisposable>();
    c.Method("Invalidate", &TextGenerator::Invalidate);
}

namespace TessalyEngine
{
namespace
{
constexpr uint32_t kCustomSizeOnNonDynamicFont = 1;
constexpr uint32_t kCustomStyleOnNonDynamicFont = 2;
constexpr uint32_t kNoFont = 4;

bool SameString(pravix::String* a, pravix::String* b)
{
    return a == b || (a != nullptr && b != nullptr && a->View() == b->View());
}

// Integer arithmetic wraps as the managed language's does, so that a huge capacity reaches the list as
// the negative one it raises for instead of overflowing.
int32_t WrappingRoom(int32_t characters, uint32_t perCharacter)
{
    return static_cast<int32_t>((static_cast<uint32_t>(characters) + 1u) * perCharacter);
}

pravix::Array<pravix::Ref<pravix::Object>>* OneArgument(pravix::Object* argument)
{
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(1);
    arguments->Data()[0] = argument;
    return arguments;
}

void WarnNotDynamic(Font* font, const char* format)
{
    Debug::WriteWarningFormat(font, pravix::Str(format), OneArgument(font->GetName()));
}
} // namespace

TextGenerator::TextGenerator(int32_t initialCapacity)
    : m_Verts(pravix::New<pravix::List<UIVertex>>(WrappingRoom(initialCapacity, 4))),
      m_Characters(pravix::New<pravix::List<UICharInfo>>(WrappingRoom(initialCapacity, 1))),
      m_Lines(pravix::New<pravix::List<UILineInfo>>(20))
{
    Init();
}

void TextGenerator::Init()
{
    InternalCalls::TextGeneratorInit(this);
}

void TextGenerator::Dispose_cpp()
{
    InternalCalls::TextGeneratorDisposeCpp(this);
}

void TextGenerator::Dispose()
{
    Dispose_cpp();
}

void TextGenerator::Finalize()
{
    // The base finaliser runs whether or not disposing raised; the exception then goes on.
    try
    {
        Dispose();
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}

TextGenerationSettings TextGenerator::ValidatedSettings(const TextGenerationSettings& settings)
{
    Font* font = settings.font.Get();
    const bool alive = TessalyEngine::Object::IsAlive(font);
    if (alive && font->GetDynamic())
        return settings;
    TextGenerationSettings valid = settings;
    if (valid.fontSize != 0 || valid.fontStyle != kFontStyleNormal)
    {
        if (alive)
            WarnNotDynamic(font, "Font size and style overrides are only supported for dynamic fonts. "
                                 "Font '{0}' is not dynamic.");
        valid.fontSize = 0;
        valid.fontStyle = kFontStyleNormal;
    }
    if (valid.bestFit)
    {
        if (alive)
            WarnNotDynamic(font, "Best fit is only supported for dynamic fonts. Font '{0}' is not dynamic.");
        valid.bestFit = false;
    }
    return valid;
}

uint32_t TextGenerator::PopulateAlways(pravix::String* str, const TextGenerationSettings& settings)
{
    m_LastString = str;
    m_HasGenerated = true;
    m_CachedVerts = false;
    m_CachedCharacters = false;
    m_CachedLines = false;
    m_LastSettings = settings;

    TextGenerationSettings valid = ValidatedSettings(settings);
    uint32_t error = 0;
    if (!TessalyEngine::Object::IsAlive(valid.font.Get()))
        error = kNoFont;
    else
        InternalCalls::TextGeneratorPopulateInternal(
            this, str, valid.font.Get(), &valid.color, valid.fontSize, valid.scaleFactor, valid.lineSpacing,
            valid.fontStyle, valid.richText, valid.bestFit, valid.bestFitMinSize, valid.bestFitMaxSize,
            valid.verticalOverflow, valid.horizontalOverflow, valid.updateBounds, valid.textAnchor,
            valid.generationExtents.x, valid.generationExtents.y, valid.pivot.x, valid.pivot.y,
            valid.generateOutOfBounds, valid.alignByGeometry, &error);
    m_LastValid = error;
    return error;
}

uint32_t TextGenerator::PopulateWithError(pravix::String* str, const TextGenerationSettings& settings)
{
    if (m_HasGenerated && SameString(str, m_LastString.Get()) && m_LastSettings.Equals(settings))
        return m_LastValid;
    return PopulateAlways(str, settings);
}

bool TextGenerator::Populate(pravix::String* str, const TextGenerationSettings& settings)
{
    return PopulateWithError(str, settings) == 0;
}

bool TextGenerator::PopulateWithErrors(pravix::String* str, const TextGenerationSettings& settings, GameObject* context)
{
    const uint32_t error = PopulateWithError(str, settings);
    if (error == 0)
        return true;
    if ((error & kCustomSizeOnNonDynamicFont) != 0)
        Debug::WriteErrorFormat(context,
                                pravix::Str("Font '{0}' is not dynamic, which is required to override its size"),
                                OneArgument(settings.font.Get()));
    if ((error & kCustomStyleOnNonDynamicFont) != 0)
        Debug::WriteErrorFormat(context,
                                pravix::Str("Font '{0}' is not dynamic, which is required to override its style"),
                                OneArgument(settings.font.Get()));
    return false;
}

float TextGenerator::GetPreferredWidth(pravix::String* str, const TextGenerationSettings& settings)
{
    TextGenerationSettings measuring = settings;
    measuring.horizontalOverflow = 1;
    measuring.verticalOverflow = 1;
    measuring.updateBounds = true;
    PopulateWithError(str, measuring);
    return GetRectExtents().width;
}

float TextGenerator::GetPreferredHeight(pravix::String* str, const TextGenerationSettings& settings)
{
    TextGenerationSettings measuring = settings;
    measuring.verticalOverflow = 1;
    measuring.updateBounds = true;
    PopulateWithError(str, measuring);
    return GetRectExtents().height;
}

pravix::List<UIVertex>* TextGenerator::GetVerts()
{
    if (!m_CachedVerts)
    {
        GetVertices(m_Verts.Get());
        m_CachedVerts = true;
    }
    return m_Verts.Get();
}

pravix::List<UICharInfo>* TextGenerator::GetCharacters()
{
    if (!m_CachedCharacters)
    {
        GetCharacters(m_Characters.Get());
        m_CachedCharacters = true;
    }
    return m_Characters.Get();
}

pravix::List<UILineInfo>* TextGenerator::GetLines()
{
    if (!m_CachedLines)
    {
        GetLines(m_Lines.Get());
        m_CachedLines = true;
    }
    return m_Lines.Get();
}

void TextGenerator::GetVertices(pravix::List<UIVertex>* vertices)
{
    InternalCalls::TextGeneratorGetVerticesInternal(this, vertices);
}

void TextGenerator::GetCharacters(pravix::List<UICharInfo>* characters)
{
    InternalCalls::TextGeneratorGetCharactersInternal(this, characters);
}

void TextGenerator::GetLines(pravix::List<UILineInfo>* lines)
{
    InternalCalls::TextGeneratorGetLinesInternal(this, lines);
}

Rect TextGenerator::GetRectExtents()
{
    Rect extents;
    InternalCalls::TextGeneratorGetRectExtents(this, &extents);
    return extents;
}

int32_t TextGenerator::GetCharacterCount()
{
    return InternalCalls::TextGeneratorGetCharacterCount(this);
}

int32_t TextGenerator::GetLineCount()
{
    return InternalCalls::TextGeneratorGetLineCount(this);
}
} // namespace TessalyEngine
