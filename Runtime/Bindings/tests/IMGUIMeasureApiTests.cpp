#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/TextRendering/tests/FontTestSupport.h"
#include "Runtime/TextRendering/tests/FreeTypeReference.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/InternalCalls/GUIStyleCalls.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"

namespace
{
namespace calls = TessalyEngine::InternalCalls;
using TessalyEngine::GUIContent;

// A style of the test font at size 16 with padding (3, 5, 2, 4).
class IMGUIMeasureApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        m_Font = fonttests::NewFont();
        m_Style.m_Font = m_Font->GetInstanceID();
        m_Style.m_FontSize = 16;
        m_Style.m_Padding = RectOffset{3, 5, 2, 4};
    }
    void TearDown() override
    {
        m_Font.reset();
        EngineApiTest::TearDown();
    }
    intptr_t Style() { return reinterpret_cast<intptr_t>(&m_Style); }

    fonttests::OwnedFont m_Font;
    GUIStyle m_Style;
    const FreeTypeMetrics m_Metrics{16};
};

GUIContent* Content(const char* text)
{
    GUIContent* content = pravix::NewObject<GUIContent>();
    content->SetText(pravix::Str(text));
    return content;
}
} // namespace

// A size is the text's extent with the padding around it; a fixed width or height replaces that side.
TEST_F(IMGUIMeasureApi, SizesAreTheTextsExtentWithThePadding)
{
    const float width = m_Metrics.Width(u"Hello");
    const float line = m_Metrics.LineHeight();
    EXPECT_FLOAT_EQ(line, calls::GUIStyleGetLineHeight(Style()));
    TessalyEngine::Vector2 size;
    calls::GUIStyleCalcSize(Style(), Content("Hello"), &size);
    EXPECT_FLOAT_EQ(width + 8.0f, size.x);
    EXPECT_FLOAT_EQ(line + 6.0f, size.y);

    m_Style.m_FixedWidth = 100.0f;
    calls::GUIStyleCalcSize(Style(), Content("Hello"), &size);
    EXPECT_EQ(100.0f, size.x);
    EXPECT_FLOAT_EQ(line + 6.0f, size.y);
    m_Style.m_FixedHeight = 7.0f;
    calls::GUIStyleCalcSize(Style(), Content("Hello"), &size);
    EXPECT_EQ(7.0f, size.y);
    EXPECT_EQ(7.0f, calls::GUIStyleCalcHeight(Style(), Content("Hello"), 1.0f));
    float minWidth = 0.0f;
    float maxWidth = 0.0f;
    calls::GUIStyleCalcMinMaxWidth(Style(), Content("Hello"), &minWidth, &maxWidth);
    EXPECT_EQ(100.0f, minWidth);
    EXPECT_EQ(100.0f, maxWidth);

    LogCapture log;
    calls::GUIStyleCalcSize(Style(), nullptr, &size);
    EXPECT_EQ(1, log.Count("GUIContent is null. Use GUIContent.none."));
    EXPECT_EQ("NullReferenceException: GetRef", ManagedOutcome(
                                                    [&]
                                                    {
                                                        calls::GUIStyleCalcSize(0, Content("x"), &size);
                                                        return std::string("returned");
                                                    }));
}

// A style that wraps words breaks at the width inside its padding; its narrowest is its widest word.
TEST_F(IMGUIMeasureApi, WrappingStylesGrowDownAndNarrowToTheirWidestWord)
{
    const float line = m_Metrics.LineHeight();
    const float words = m_Metrics.Width(u"Hello there");
    const float widest = m_Metrics.Width(u"there");
    EXPECT_FLOAT_EQ(line + 6.0f, calls::GUIStyleCalcHeight(Style(), Content("Hello there"), 200.0f));
    EXPECT_FLOAT_EQ(line + 6.0f, calls::GUIStyleCalcHeight(Style(), Content("Hello there"), widest + 8.0f))
        << "without word wrap the text runs on";
    m_Style.m_WordWrap = 1;
    EXPECT_FLOAT_EQ(2.0f * line + 6.0f, calls::GUIStyleCalcHeight(Style(), Content("Hello there"), widest + 8.0f));

    float minWidth = 0.0f;
    float maxWidth = 0.0f;
    calls::GUIStyleCalcMinMaxWidth(Style(), Content("Hello there"), &minWidth, &maxWidth);
    EXPECT_FLOAT_EQ(widest + 8.0f, minWidth);
    EXPECT_FLOAT_EQ(words + 8.0f, maxWidth);

    TessalyEngine::Vector2 limit(widest + 8.0f, 0.0f);
    TessalyEngine::Vector2 size;
    calls::GUIStyleCalcSizeWithConstraints(Style(), Content("Hello there"), &limit, &size);
    EXPECT_FLOAT_EQ(widest + 8.0f, size.x);
    EXPECT_FLOAT_EQ(2.0f * line + 6.0f, size.y);
    limit.y = 10.0f;
    calls::GUIStyleCalcSizeWithConstraints(Style(), Content("Hello there"), &limit, &size);
    EXPECT_EQ(10.0f, size.y);
}

// The cursor before a character and the character at a point agree with the advances: both inside the
// padding and moved by the content offset; indices outside the text are clamped to it.
TEST_F(IMGUIMeasureApi, CursorPositionsAndIndicesAgree)
{
    m_Style.m_ContentOffset = Vector2f(1.0f, 0.0f);
    TessalyEngine::Rect position(10.0f, 20.0f, 300.0f, 50.0f);
    GUIContent* content = Content("Hello");
    TessalyEngine::Vector2 cursor;
    calls::GUIStyleGetCursorPixelPosition(Style(), &position, content, 3, &cursor);
    EXPECT_FLOAT_EQ(10.0f + 3.0f + 1.0f + m_Metrics.Width(u"Hel"), cursor.x);
    EXPECT_FLOAT_EQ(20.0f + 2.0f, cursor.y);
    EXPECT_EQ(3, calls::GUIStyleGetCursorStringIndex(Style(), &position, content, &cursor));
    TessalyEngine::Vector2 nearby(cursor.x + 1.0f, cursor.y + 5.0f);
    EXPECT_EQ(3, calls::GUIStyleGetCursorStringIndex(Style(), &position, content, &nearby));

    TessalyEngine::Vector2 clamped;
    calls::GUIStyleGetCursorPixelPosition(Style(), &position, content, 99, &clamped);
    EXPECT_FLOAT_EQ(14.0f + m_Metrics.Width(u"Hello"), clamped.x);
    calls::GUIStyleGetCursorPixelPosition(Style(), &position, content, -4, &clamped);
    EXPECT_FLOAT_EQ(14.0f, clamped.x);

    TessalyEngine::Vector2 second(14.0f + m_Metrics.Width(u"a"), 22.0f + m_Metrics.LineHeight() + 2.0f);
    EXPECT_EQ(4, calls::GUIStyleGetCursorStringIndex(Style(), &position, Content("ab\nab"), &second))
        << "the second line's cursor after its first character";

    const float fits = m_Metrics.Width(u"Hel") + 1.0f;
    EXPECT_EQ(3, calls::GUIStyleGetNumCharactersThatFitWithinWidth(Style(), pravix::Str("Hello"), fits));
    EXPECT_EQ(0, calls::GUIStyleGetNumCharactersThatFitWithinWidth(Style(), nullptr, fits));
}
