#include <gtest/gtest.h>

#include <vector>

#include "managed/game/uitoolkit/tests/KiteTextTestFont.h"
#include "managed/game/uitoolkit/text/KiteText.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector3;

// Glyphs 10 wide on lines 20 high.
class KiteTextPositions : public KiteTextTest
{
protected:
    KiteTextPositions()
    {
        KiteText::fontSize = 20;
        UseFont(MakeBitmapFont(u"abcd", 10, 20));
        verts = pravix::New<KiteText::VertexList>();
        more = pravix::New<KiteText::VertexList>();
        indices = pravix::New<KiteText::IndexList>();
    }
    static std::vector<float> Flat(KiteText::VertexList* list)
    {
        std::vector<float> flat;
        for (int32_t k = 0; k < list->count; k++)
        {
            flat.push_back(list->GetAt(k).x);
            flat.push_back(list->GetAt(k).y);
        }
        return flat;
    }
    std::vector<int32_t> Indices()
    {
        std::vector<int32_t> result;
        for (int32_t k = 0; k < indices->count; k++)
            result.push_back(indices->GetAt(k));
        return result;
    }

    pravix::Ref<KiteText::VertexList> verts;
    pravix::Ref<KiteText::VertexList> more;
    pravix::Ref<KiteText::IndexList> indices;
};

TEST_F(KiteTextPositions, TheCaretStandsBeforeItsCharacterAndTheHighlightCoversOneQuadPerLine)
{
    KiteText::EmitCaretAndHighlight(pravix::Str(""), 0, 0, verts.Get(), more.Get());
    EXPECT_EQ(Flat(verts.Get()), (std::vector<float>{-1, -20, -1, 0, 1, 0, 1, -20}));
    EXPECT_EQ(more->count, 0);

    verts->Clear();
    KiteText::EmitCaretAndHighlight(pravix::Str("ab"), 2, 2, verts.Get(), nullptr);
    EXPECT_EQ(Flat(verts.Get()), (std::vector<float>{19, -20, 19, 0, 21, 0, 21, -20}));

    verts->Clear();
    KiteText::EmitCaretAndHighlight(pravix::Str("ab\ncd"), 1, 4, verts.Get(), more.Get());
    EXPECT_EQ(Flat(more.Get()), (std::vector<float>{10, -20, 10, 0, 20, 0, 20, -20, 0, -40, 0, -20, 10, -20, 10, -40}));
    EXPECT_EQ(Flat(verts.Get()), (std::vector<float>{9, -40, 9, -20, 11, -20, 11, -40}));

    more->Clear();
    KiteText::EmitCaretAndHighlight(pravix::Str("ab"), 2, 0, nullptr, more.Get());
    EXPECT_EQ(Flat(more.Get()), (std::vector<float>{0, -20, 0, 0, 20, 0, 20, -20}));
}

TEST_F(KiteTextPositions, ASelectionEndingOnALineFeedOrTheTextEndGetsAThinQuad)
{
    KiteText::EmitCaretAndHighlight(pravix::Str("a\nb"), 1, 2, nullptr, verts.Get());
    EXPECT_EQ(Flat(verts.Get()), (std::vector<float>{10, -20, 10, 0, 12, 0, 12, -20}));
}

// With a spacing of -10 the pen comes back to the line's start after each glyph, and 'b', wider than the
// spacing, can go on no line: the pass stops there with the quad over 'a' whole.
TEST_F(KiteTextPositions, AStopInsideASelectionKeepsItsQuadWhole)
{
    UseFont(MakeBitmapFont(u"a", 10, 20));
    AddGlyph(KiteText::bitmapFont.Get(), u'b', 10, 0, 30, 20, 30);
    KiteText::spacingX = -10.0f;
    KiteText::wrapWidth = 5;
    KiteText::RefreshSettings();
    KiteText::EmitCaretAndHighlight(pravix::Str("ab"), 0, 2, verts.Get(), more.Get());
    EXPECT_EQ(Flat(more.Get()), (std::vector<float>{0, -20, 0, 0, 10, 0, 10, -20}));
    EXPECT_EQ(verts->count, 0) << "the caret was not placed before the stop";
}

TEST_F(KiteTextPositions, BoundaryMarkersFollowTheWrapAndTheNearestWinsByLineFirst)
{
    KiteText::wrapWidth = 25;
    KiteText::RefreshSettings();
    KiteText::EmitBoundaryPoints(pravix::Str("abc"), verts.Get(), indices.Get());
    // After the wrap the end marker lies on the new line; the start marker stays on the old one.
    EXPECT_EQ(Flat(verts.Get()), (std::vector<float>{0, -10, 10, -10, 10, -10, 20, -10, 20, -10, 10, -30}));
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 1, 2, 2, 3}));

    EXPECT_EQ(KiteText::CharacterNearestPosition(verts.Get(), indices.Get(), 10.0f, -25.0f), 3)
        << "the lower line is nearer though markers above are nearer in x";
    EXPECT_EQ(KiteText::CharacterNearestPosition(verts.Get(), indices.Get(), 14.0f, -10.0f), 1);
    EXPECT_EQ(KiteText::CharacterNearestPosition(verts.Get(), indices.Get(), 15.0f, -10.0f), 1)
        << "a tie goes to the earlier marker";
    EXPECT_EQ(KiteText::CharacterNearestPosition(more.Get(), indices.Get(), 0.0f, 0.0f), 0);
}

TEST_F(KiteTextPositions, CharacterBoxesAnswerTheCharacterUnderAPoint)
{
    KiteText::wrapWidth = 25;
    KiteText::RefreshSettings();
    KiteText::EmitCharacterBoxes(pravix::Str("ab\nc[d]"), verts.Get(), indices.Get());
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 3, 5}));
    struct Case
    {
        float x, y;
        int32_t index;
    };
    const Case cases[] = {{5, -5, 0}, {15, -5, 1}, {5, -25, 3}, {15, -25, 5}, {50, -5, 0}, {5, -45, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(KiteText::CharacterAtExactPosition(verts.Get(), indices.Get(), c.x, c.y), c.index)
            << c.x << "," << c.y;

    verts->Clear();
    indices->Clear();
    KiteText::embeddedCodes = true;
    KiteText::EmitCharacterBoxes(pravix::Str("a[b]b"), verts.Get(), indices.Get());
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 4})) << "a code takes no box";
    EXPECT_EQ(verts->GetAt(2).x, 10.0f);
}

TEST_F(KiteTextPositions, ASymbolIsMeasuredOnceAndItsFurtherCharactersGetNoMarkers)
{
    AddBoundSymbol(KiteText::bitmapFont.Get(), "(c)", 12, 20, 15);
    KiteText::embeddedCodes = true;
    KiteText::symbolMode = KiteText::kSymbolsColored;
    KiteText::RefreshSettings();
    KiteText::EmitBoundaryPoints(pravix::Str("a(c)b"), verts.Get(), indices.Get());
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 1, 2, 4, 5}));
    EXPECT_EQ(Flat(verts.Get()), (std::vector<float>{0, -10, 10, -10, 10, -10, 25, -10, 25, -10, 35, -10}));
}

TEST_F(KiteTextPositions, CentredLinesMoveTheirMarkersToo)
{
    KiteText::alignment = KiteText::kAlignCenter;
    KiteText::alignWidth = 100;
    KiteText::RefreshSettings();
    KiteText::EmitCharacterBoxes(pravix::Str("ab"), verts.Get(), indices.Get());
    EXPECT_EQ(verts->GetAt(0).x, 40.0f);
    EXPECT_EQ(verts->GetAt(3).x, 60.0f);
}
} // namespace
} // namespace Game
