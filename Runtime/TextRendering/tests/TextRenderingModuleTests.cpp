#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Modules/ModuleCallbackRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceEventSink.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/TextRendering/BuiltinFont.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"
#include "Runtime/TextRendering/TextRenderingModule.h"
#include "Runtime/TextRendering/tests/FontTestSupport.h"
#include "Runtime/TextRendering/tests/FreeTypeReference.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
using TextRendering::Font;

double FrozenClock()
{
    return 0.0;
}

// The module initialised as engine start-up initialises it, and a time manager whose frames the test
// counts.
class TextRenderingModuleTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { ModuleCallbackRegistry::Global().InitializeModules(); }
    static void TearDownTestSuite() { ModuleCallbackRegistry::Global().CleanupModules(); }

    void SetUp() override
    {
        m_Time = static_cast<TimeManager*>(
            Object::Produce(TimeManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Time->ResetToDefaults();
        m_Time->SetRealTimeClock(&FrozenClock);
        m_Time->ResetTime();
        SetGameManagerByIndex(kTimeManager, m_Time);
        module = TextRenderingModuleInstance();
        ASSERT_NE(module, nullptr);
        module->FlushGenerators();
        settings.fontSize = 16;
        settings.extents = Vector2f(200.0f, 50.0f);
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kTimeManager, nullptr);
        Object::DestroyAndFree(m_Time);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Time->Update();
    }

    TextRendering::ITextRendering* module = nullptr;
    TextLayoutSettings settings;
    fonttests::OwnedFont font = fonttests::NewFont();

private:
    TimeManager* m_Time = nullptr;
};

TEST_F(TextRenderingModuleTest, OneGeneratorPerFontTextAndSettings)
{
    TextMeshGenerator* first = module->GetTextMeshGenerator(u"Score", font.get(), settings);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(module->GetTextMeshGenerator(u"Score", font.get(), settings), first);
    EXPECT_EQ(first->GetFontInstanceID(), font->GetInstanceID());
    fonttests::OwnedFont other = fonttests::NewFont();
    EXPECT_NE(module->GetTextMeshGenerator(u"Score", other.get(), settings), first);
    TextLayoutSettings bold = settings;
    bold.style = kStyleBold;
    EXPECT_NE(module->GetTextMeshGenerator(u"Score", font.get(), bold), first);
    EXPECT_EQ(first->GetLayout().characters.size(), 6u);
}

TEST_F(TextRenderingModuleTest, NoFontMeansTheBuiltinArialWithItsMaterialAndTexture)
{
    const TextMeshGenerator* generator = module->GetTextMeshGenerator(u"Hi", nullptr, settings);
    Font* builtin = TextRendering::GetBuiltinFont();
    ASSERT_NE(builtin, nullptr);
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->GetFontInstanceID(), builtin->GetInstanceID());
    EXPECT_STREQ(builtin->GetName(), "Arial.ttf");
    EXPECT_TRUE(builtin->IsDynamic());
    EXPECT_EQ(builtin->GetHideFlags(), 61u);
    Texture2D* texture = builtin->GetTexture();
    Material* material = builtin->GetMaterial();
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(texture->GetName(), "Arial.ttf");
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_STREQ(material->GetName(), "Arial.ttf");
    EXPECT_EQ(material->GetTextureProperty(FastPropertyName::IdFromName("_MainTex")), texture);
    EXPECT_EQ(module->GetCharacterIndexAtOffset(nullptr, u"Hi", 16, kStyleNormal, 1.0f), 0);
}

TEST_F(TextRenderingModuleTest, TheUpkeepHookFreesGeneratorsUnusedForSixFramesAndKeepsThoseOfFive)
{
    module->GetTextMeshGenerator(u"old", font.get(), settings);
    Frames(1);
    const TextMeshGenerator* recent = module->GetTextMeshGenerator(u"recent", font.get(), settings);
    Frames(5);
    TrimTextMeshGenerators();
    ASSERT_EQ(GetTextMeshGeneratorCache().Size(), 1u);
    EXPECT_EQ(module->GetTextMeshGenerator(u"recent", font.get(), settings), recent);
    EXPECT_EQ(GetTextMeshGeneratorCache().Size(), 1u);
}

TEST_F(TextRenderingModuleTest, ASceneLoadAndADeviceStartFlushTheCacheAndTheDeviceStartResetsEveryFont)
{
    module->GetTextMeshGenerator(u"A", font.get(), settings);
    EngineCallbacks::Get().didLoadScene.Invoke();
    EXPECT_EQ(GetTextMeshGeneratorCache().Size(), 0u);

    font->RequestCharactersInTexture(u"A", 32, kStyleNormal);
    module->GetTextMeshGenerator(u"A", font.get(), settings);
    NotifyGfxDeviceEvent(nullptr, kGfxRendererOpenGLES3x, kGraphicsDeviceInitialize);
    EXPECT_EQ(GetTextMeshGeneratorCache().Size(), 0u);
    CharacterInfo info;
    EXPECT_FALSE(font->GetCharacterInfo(u'A', 32, kStyleNormal, info));
}

TEST_F(TextRenderingModuleTest, SizesAbove500AreLaidOutAt500)
{
    settings.fontSize = 600;
    EXPECT_EQ(module->GetTextMeshGenerator(u"A", font.get(), settings)->GetLayout().fontSize, 500);
}

TEST_F(TextRenderingModuleTest, OverridesOnAFontThatIsNotDynamicAreWarnedAndDropped)
{
    fonttests::OwnedFont fixed = fonttests::NewFont(false);
    LogCapture log;
    const TextMeshGenerator* generator = module->GetTextMeshGenerator(u"A", fixed.get(), settings);
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(log.Count("Font size and style overrides are only supported for dynamic fonts."), 1);
    EXPECT_EQ(generator->GetSettings().fontSize, fixed->GetFontSize());
    settings.fontSize = 0;
    module->GetTextMeshGenerator(u"A", fixed.get(), settings);
    module->GetTextMeshGenerator(u"A", font.get(), TextLayoutSettings{});
    EXPECT_EQ(log.Count("Font size and style overrides are only supported for dynamic fonts."), 1);
}
} // namespace

namespace
{
TEST_F(TextRenderingModuleTest, CursorPositionsAndIndicesCountFromTheRectanglesTopLeft)
{
    settings.pivot = Vector2f(0.0f, 1.0f);
    const TextMeshGenerator& generator = *module->GetTextMeshGenerator(u"ab\ncd", font.get(), settings);
    const FreeTypeMetrics metrics(16);
    const float a = metrics.Advance(u'a');
    const float line = metrics.LineHeight();
    const Rectf rect(10.0f, 20.0f, 200.0f, 50.0f);
    struct Case
    {
        int32_t index;
        Vector2f position;
    };
    for (const Case& c :
         {Case{0, Vector2f(10.0f, 20.0f)}, Case{1, Vector2f(10.0f + a, 20.0f)}, Case{3, Vector2f(10.0f, 20.0f + line)},
          Case{99, Vector2f(10.0f + metrics.Width(u"cd"), 20.0f + line)}})
    {
        SCOPED_TRACE(c.index);
        const Vector2f position = module->GetCursorPosition(generator, rect, c.index);
        EXPECT_FLOAT_EQ(position.x, c.position.x);
        EXPECT_FLOAT_EQ(position.y, c.position.y);
    }
    for (const Case& c :
         {Case{1, Vector2f(10.0f + a * 0.9f, 21.0f)}, Case{0, Vector2f(0.0f, 0.0f)}, Case{2, Vector2f(150.0f, 25.0f)},
          Case{3, Vector2f(11.0f, 21.0f + line)}, Case{5, Vector2f(150.0f, 200.0f)}})
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(module->GetCursorIndex(generator, rect, c.position), c.index);
    }
}
} // namespace
