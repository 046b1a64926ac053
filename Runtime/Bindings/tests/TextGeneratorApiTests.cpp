#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Pravix/ManagedTypeTableBuilder.h"
#include "Runtime/Pravix/TextRenderingManagedTypeTable.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/TextRendering/tests/FontTestSupport.h"
#include "Runtime/TextRendering/tests/FreeTypeReference.h"
#include "managed/engine/InternalCalls/TextGeneratorCalls.h"
#include "managed/engine/TextGenerator.h"

namespace
{
using pravix::List;
using TessalyEngine::TextGenerationSettings;
using TessalyEngine::TextGenerator;
using TessalyEngine::UIVertex;
using ManagedFont = TessalyEngine::Font;

class TextGeneratorApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        m_Native = fonttests::NewFont();
        m_Font = static_cast<ManagedFont*>(GetOrCreateManagedWrapper(m_Native.get()));
        ASSERT_NE(m_Font, nullptr);
    }
    void TearDown() override
    {
        m_Native.reset();
        EngineApiTest::TearDown();
    }

    // One line at size 16 from the box's top left, running on in both directions.
    TextGenerationSettings Drawing() const
    {
        TextGenerationSettings settings;
        settings.font = m_Font;
        settings.color = TessalyEngine::Color(1.0f, 0.5f, 0.0f, 1.0f);
        settings.fontSize = 16;
        settings.lineSpacing = 1.0f;
        settings.scaleFactor = 1.0f;
        settings.horizontalOverflow = 1;
        settings.verticalOverflow = 1;
        settings.generationExtents = TessalyEngine::Vector2(1000.0f, 100.0f);
        settings.pivot = TessalyEngine::Vector2(0.0f, 1.0f);
        return settings;
    }

    fonttests::OwnedFont m_Native;
    ManagedFont* m_Font = nullptr;
};

// Puts a fresh native generator behind the managed one: whatever the managed side holds is from before,
// and only a populate that reaches native code makes the counts non-zero again.
void SwapNativeGenerator(TextGenerator* generator)
{
    TessalyEngine::InternalCalls::TextGeneratorDisposeCpp(generator);
    TessalyEngine::InternalCalls::TextGeneratorInit(generator);
    ASSERT_EQ(0, generator->GetCharacterCount());
}

std::string Outcome(const std::function<void()>& call)
{
    return ManagedOutcome(
        [&]
        {
            call();
            return std::string("returned");
        });
}
} // namespace

// A populate with the string and the compared settings of the last one returns its result without
// calling native code; anything compared that differs, or an invalidation, generates again.
TEST_F(TextGeneratorApi, OnlyAChangeThatTheComparisonSeesGeneratesAgain)
{
    struct Case
    {
        const char* name;
        std::function<void(TextGenerationSettings&, TextGenerator*)> change;
        bool generates;
    };
    const Case cases[] = {
        {"nothing", [](TextGenerationSettings&, TextGenerator*) {}, false},
        {"out-of-bounds glyphs alone", [](TextGenerationSettings& s, TextGenerator*) { s.generateOutOfBounds = true; },
         false},
        {"a colour within a millionth", [](TextGenerationSettings& s, TextGenerator*) { s.color.g = 0.5000001f; },
         false},
        {"a colour a hundredth apart", [](TextGenerationSettings& s, TextGenerator*) { s.color.g = 0.51f; }, true},
        {"zero against a tiny value", [](TextGenerationSettings& s, TextGenerator*) { s.color.b = 1e-9f; }, true},
        {"the size", [](TextGenerationSettings& s, TextGenerator*) { s.fontSize = 17; }, true},
        {"an invalidation", [](TextGenerationSettings&, TextGenerator* g) { g->Invalidate(); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextGenerator* generator = pravix::NewObject<TextGenerator>();
        TextGenerationSettings settings = Drawing();
        ASSERT_TRUE(generator->Populate(pravix::Str("Ag"), settings));
        ASSERT_EQ(3, generator->GetCharacterCount());
        SwapNativeGenerator(generator);
        c.change(settings, generator);
        EXPECT_TRUE(generator->Populate(pravix::Str("Ag"), settings));
        EXPECT_EQ(c.generates ? 3 : 0, generator->GetCharacterCount());
        generator->Dispose();
    }

    TextGenerator* generator = pravix::NewObject<TextGenerator>();
    ASSERT_TRUE(generator->Populate(pravix::Str("Ag"), Drawing()));
    SwapNativeGenerator(generator);
    EXPECT_TRUE(generator->Populate(pravix::Str("Ag "), Drawing())) << "another string";
    EXPECT_EQ(4, generator->GetCharacterCount());
    generator->Dispose();
}

// The lists hold what native code generated: a quad per character and one after the last, a cursor per
// quad and a line per line, in pixels; each is fetched once per generation and is the same list each time.
TEST_F(TextGeneratorApi, TheResultListsHoldTheGenerationAndAreFetchedOncePerGeneration)
{
    TextGenerator* generator = pravix::NewObject<TextGenerator>();
    ASSERT_TRUE(generator->Populate(pravix::Str("Ag\nA"), Drawing()));
    List<UIVertex>* verts = generator->GetVerts();
    ASSERT_EQ(20, verts->Count());
    const TessalyEngine::Color32 color = (*verts)[0].color;
    EXPECT_EQ(std::vector<int>({255, 127, 0, 255}), std::vector<int>({color.r, color.g, color.b, color.a}));
    EXPECT_EQ(5, generator->GetCharacters()->Count());
    ASSERT_EQ(2, generator->GetLines()->Count());
    EXPECT_EQ(3, generator->GetLines()->operator[](1).startCharIdx);
    EXPECT_EQ(2, generator->GetLineCount());
    EXPECT_EQ(4, generator->GetCharacterCountVisible());
    const FreeTypeMetrics metrics(16);
    EXPECT_FLOAT_EQ(metrics.Advance('A'), generator->GetCharacters()->operator[](1).cursorPos.x);
    List<TessalyEngine::UILineInfo>& lines = *generator->GetLines();
    EXPECT_FLOAT_EQ(metrics.LineHeight(), lines[0].topY - lines[1].topY);

    SwapNativeGenerator(generator);
    EXPECT_EQ(verts, generator->GetVerts());
    EXPECT_EQ(20, generator->GetVerts()->Count()) << "fetched already for this generation";
    generator->Dispose();
}

// Measuring lays the text out on one unbounded line and leaves the generator holding that generation.
TEST_F(TextGeneratorApi, MeasuringLeavesTheMeasuringGenerationBehind)
{
    TextGenerator* generator = pravix::NewObject<TextGenerator>();
    TextGenerationSettings wrapping = Drawing();
    wrapping.horizontalOverflow = 0;
    wrapping.generationExtents = TessalyEngine::Vector2(30.0f, 100.0f);
    pravix::String* text = pravix::Str("Ag Ag");
    ASSERT_TRUE(generator->Populate(text, wrapping));
    ASSERT_EQ(2, generator->GetLineCount());
    const float wrappedY = generator->GetVerts()->operator[](12).position.y;

    const FreeTypeMetrics metrics(16);
    EXPECT_FLOAT_EQ(metrics.Width(u"Ag Ag"), generator->GetPreferredWidth(text, wrapping));
    EXPECT_EQ(1, generator->GetLineCount());
    List<UIVertex>* measured = generator->GetVerts();
    EXPECT_GT(measured->operator[](12).position.y, wrappedY) << "the second word back on the first line";
    EXPECT_EQ(measured->operator[](0).position.y, measured->operator[](12).position.y);
    EXPECT_FLOAT_EQ(metrics.LineHeight(), generator->GetPreferredHeight(text, Drawing()));

    ASSERT_TRUE(generator->Populate(text, wrapping));
    EXPECT_EQ(2, generator->GetLineCount()) << "the drawing settings generate again";
    generator->Dispose();
}

// A font that renders nothing at run time takes no size: the override is warned about once, generation
// goes on without it, and the cached repeat says nothing.
TEST_F(TextGeneratorApi, ASizeOnAFontThatIsNotDynamicIsWarnedOnceAndDropped)
{
    fonttests::OwnedFont fixedNative = fonttests::NewFont(false);
    fixedNative->SetName("Pixel");
    auto* fixed = static_cast<ManagedFont*>(GetOrCreateManagedWrapper(fixedNative.get()));
    TextGenerator* generator = pravix::NewObject<TextGenerator>();
    TextGenerationSettings settings = Drawing();
    settings.font = fixed;
    settings.fontSize = 14;
    LogCapture log;
    EXPECT_TRUE(generator->Populate(pravix::Str("Ag"), settings)) << "the size never reached native code";
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_TRUE(log.Contains("Font size and style overrides are only supported for dynamic fonts. Font 'Pixel'"));
    EXPECT_EQ(0, generator->GetCharacterCount());
    EXPECT_EQ(-1, generator->GetCharacterCountVisible()) << "an empty generation";

    EXPECT_TRUE(generator->Populate(pravix::Str("Ag"), settings));
    EXPECT_EQ(1u, log.Entries().size());

    settings.fontSize = 0;
    settings.bestFit = true;
    EXPECT_TRUE(generator->PopulateWithErrors(pravix::Str("Ag"), settings, nullptr));
    EXPECT_EQ(1, log.Count("Best fit is only supported for dynamic fonts. Font 'Pixel'"));
    generator->Dispose();
}

// Without a font nothing is generated and the error is 4; nothing is logged about it.
TEST_F(TextGeneratorApi, NoFontOrNoTextGeneratesNothing)
{
    TextGenerator* generator = pravix::NewObject<TextGenerator>();
    EXPECT_EQ(-1, generator->GetCharacterCountVisible()) << "before any generation";
    TextGenerationSettings settings = Drawing();
    settings.font = nullptr;
    LogCapture log;
    EXPECT_FALSE(generator->Populate(pravix::Str("Ag"), settings));
    EXPECT_FALSE(generator->PopulateWithErrors(pravix::Str("Ag"), settings, nullptr));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(generator->Populate(nullptr, Drawing()));
    EXPECT_EQ(-1, generator->GetCharacterCountVisible());
    EXPECT_EQ(0, generator->GetVerts()->Count());
    generator->Dispose();
}

// The lists have room for the characters asked for (the cursor included) before they grow.
TEST_F(TextGeneratorApi, TheListsStartWithRoomForTheCapacity)
{
    TextGenerator* generator = pravix::NewObject<TextGenerator>();
    EXPECT_EQ(204, generator->GetVerts()->Capacity());
    EXPECT_EQ(51, generator->GetCharacters()->Capacity());
    EXPECT_EQ(20, generator->GetLines()->Capacity());
    generator->Dispose();
    TextGenerator* small = pravix::NewObject<TextGenerator>(2);
    EXPECT_EQ(12, small->GetVerts()->Capacity());
    EXPECT_EQ(3, small->GetCharacters()->Capacity());
    small->Dispose();
    for (int32_t capacity : {-2, INT32_MAX})
        EXPECT_EQ(0u, Outcome([&] { pravix::NewObject<TextGenerator>(capacity); }).find("ArgumentOutOfRangeException"))
            << capacity;
}

// The list calls refuse a null list, replace an item array that is too short by one of exactly the
// results' length, keep a longer one, and advance the version each time.
TEST_F(TextGeneratorApi, TheListCallsFillAListAndRefuseNone)
{
    TextGenerator* generator = pravix::NewObject<TextGenerator>();
    ASSERT_TRUE(generator->Populate(pravix::Str("Ag"), Drawing()));
    const std::string refused = "ArgumentException: The results list cannot be null";
    EXPECT_EQ(refused, Outcome([&] { generator->GetVertices(nullptr); }));
    EXPECT_EQ(refused, Outcome([&] { generator->GetCharacters(nullptr); }));
    EXPECT_EQ(refused, Outcome([&] { generator->GetLines(nullptr); }));

    auto* shorter = pravix::NewObject<List<UIVertex>>(1);
    shorter->Add(UIVertex::simpleVert);
    generator->GetVertices(shorter);
    EXPECT_EQ(12, shorter->Count());
    EXPECT_EQ(12, shorter->Capacity());
    auto* longer = pravix::NewObject<List<TessalyEngine::UICharInfo>>(100);
    generator->GetCharacters(longer);
    EXPECT_EQ(3, longer->Count());
    EXPECT_EQ(100, longer->Capacity());
    generator->Dispose();
}

// Disposing releases the native generator once: a second dispose and the finaliser find nothing, and
// what needs the generator afterwards raises "GetRef". The finaliser alone releases it too.
TEST_F(TextGeneratorApi, TheNativeGeneratorIsReleasedOnce)
{
    TextGenerator* generator = pravix::NewObject<TextGenerator>();
    ASSERT_NE(0, generator->m_Ptr);
    generator->Dispose();
    EXPECT_EQ(0, generator->m_Ptr);
    generator->Dispose();
    generator->Finalize();
    EXPECT_EQ(0, generator->m_Ptr);
    EXPECT_EQ("NullReferenceException: GetRef", Outcome([&] { generator->Populate(pravix::Str("A"), Drawing()); }));
    EXPECT_EQ("NullReferenceException: GetRef", Outcome([&] { generator->GetLineCount(); }));

    TextGenerator* finalised = pravix::NewObject<TextGenerator>();
    finalised->Finalize();
    EXPECT_EQ(0, finalised->m_Ptr);
}

// The text module's managed classes are all in the engine's image now; the build reports nothing.
TEST_F(TextGeneratorApi, TheTextTableResolvesEveryEntry)
{
    LogCapture log;
    BuildTextRenderingManagedTypeTable();
    EXPECT_TRUE(log.Entries().empty());
    for (const auto& row : TextRenderingManagedTypeTableRows())
        EXPECT_TRUE(row.lookup.methodName == nullptr ? LookUpManagedTypeTableClass(row.lookup) != nullptr
                                                     : static_cast<bool>(LookUpManagedTypeTableMethod(row.lookup)))
            << row.lookup.className;
}
