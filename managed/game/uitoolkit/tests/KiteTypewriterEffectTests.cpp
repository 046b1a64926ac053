#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/game/uitoolkit/interaction/KiteTypewriterEffect.h"
#include "managed/game/uitoolkit/tests/KiteTextTestFont.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
std::string Utf8(pravix::String* text)
{
    return text == nullptr ? std::string() : text->ToUTF8();
}

// A typewriter over a wide label of a bitmap font, stepped on a clock of 100 frames a second.
class KiteTypewriterEffectTest : public KiteTextTest
{
protected:
    KiteTypewriterEffectTest() : font(MakeBitmapFont(u"abcdef0[]", 10)) { StepClock(m_Time); }
    // The objects go after this fixture; a reveal they finish then must not reach it.
    ~KiteTypewriterEffectTest() override
    {
        for (KiteTypewriterEffect* effect : m_Effects)
            effect->onFinished->Clear();
    }

    KiteTypewriterEffect* Typewriter(const char* text)
    {
        auto* label = MakeWith<UILabel>("label");
        label->SetDimensions(1000, 100);
        label->SetBitmapFont(font);
        label->SetText(pravix::Str(text));
        m_Label = label;
        auto* effect = label->GetGameObject()->AddComponent<KiteTypewriterEffect>();
        EventDelegate::Add(effect->onFinished.Get(), EventDelegate::Handler::Create(
                                                         [this]()
                                                         {
                                                             finishedWith = Utf8(m_Label->GetText());
                                                             finishedBy = KiteTypewriterEffect::current.Get();
                                                         }));
        effect->OnEnable();
        m_Effects.push_back(effect);
        return effect;
    }
    void Step(KiteTypewriterEffect* effect, double seconds = 0.01)
    {
        m_Time += seconds;
        StepClock(m_Time);
        effect->Update();
    }
    std::string Shown() { return Utf8(m_Label->GetText()); }
    // Seconds after the first update until the whole text shows.
    double RevealTime(KiteTypewriterEffect* effect)
    {
        const double start = m_Time;
        effect->Update();
        while (effect->IsActive() && m_Time - start < 5.0)
            Step(effect);
        return m_Time - start;
    }

    UIFont* font;
    std::string finishedWith = "<not run>";
    KiteTypewriterEffect* finishedBy = nullptr;

private:
    UILabel* m_Label = nullptr;
    double m_Time = 1.0;
    std::vector<KiteTypewriterEffect*> m_Effects;
};

TEST_F(KiteTypewriterEffectTest, TenCharactersAtTwentyASecondEndNineDelaysAfterTheFirst)
{
    KiteTypewriterEffect* effect = Typewriter("abcdefabcd");
    effect->Update();
    EXPECT_EQ(Shown(), "a") << "the first character shows at the first update";
    double elapsed = 0.0;
    while (effect->IsActive() && elapsed < 1.0)
    {
        EXPECT_EQ(finishedWith, "<not run>");
        Step(effect);
        elapsed += 0.01;
    }
    EXPECT_NEAR(elapsed, 0.45, 0.011);
    EXPECT_EQ(finishedWith, "abcdefabcd") << "the callbacks run in the update that shows the last character";
    EXPECT_EQ(finishedBy, effect);
    EXPECT_EQ(KiteTypewriterEffect::current.Get(), nullptr);
}

TEST_F(KiteTypewriterEffectTest, SentenceEndsAndLineBreaksAddTheirDelays)
{
    struct Case
    {
        const char* text;
        float period;
        float line;
        double seconds;
    };
    const Case cases[] = {
        {"a. b", 0.5f, 0.0f, 0.65},       // the period before a space pauses
        {"0.0", 0.5f, 0.0f, 0.10},        // a period between digits does not
        {"ab.", 0.5f, 0.0f, 0.10},        // a closing period delays only what would follow
        {"a\nb", 0.0f, 0.3f, 0.40},       // the line feed pauses before the next line
        {"[ff0000]ab", 0.0f, 0.0f, 0.05}, // a code comes with the character after it
    };
    for (const Case& c : cases)
    {
        KiteTypewriterEffect* effect = Typewriter(c.text);
        effect->delayOnPeriod = c.period;
        effect->delayOnNewLine = c.line;
        EXPECT_NEAR(RevealTime(effect), c.seconds, 0.011) << c.text;
    }
}

TEST_F(KiteTypewriterEffectTest, DisablingMidRevealShowsAllAndEnablingStartsOver)
{
    KiteTypewriterEffect* effect = Typewriter("abcdef");
    effect->Update();
    Step(effect, 0.05);
    EXPECT_EQ(Shown(), "ab");
    effect->OnDisable();
    EXPECT_EQ(Shown(), "abcdef");
    EXPECT_EQ(finishedWith, "abcdef");
    EXPECT_FALSE(effect->IsActive());
    finishedWith = "<not run>";
    effect->OnDisable();
    EXPECT_EQ(finishedWith, "<not run>") << "an inactive effect finishes nothing";
    effect->OnEnable();
    Step(effect);
    EXPECT_EQ(Shown(), "a");
}

TEST_F(KiteTypewriterEffectTest, AnEmptyTextFinishesAtOnce)
{
    KiteTypewriterEffect* effect = Typewriter("");
    effect->Update();
    EXPECT_FALSE(effect->IsActive());
    EXPECT_EQ(finishedWith, "");
}

TEST_F(KiteTypewriterEffectTest, KeepingTheFullSizeHidesTheRestBehindAZeroAlpha)
{
    KiteTypewriterEffect* effect = Typewriter("abc");
    effect->keepFullDimensions = true;
    effect->charsPerSecond = 0;
    effect->Update();
    EXPECT_EQ(Shown(), "a[00]bc");
    EXPECT_EQ(effect->charsPerSecond, 1) << "raised to one a second";
}
TEST_F(KiteTypewriterEffectTest, AFadingPieceTurnsOpaqueOverTheFadeTime)
{
    KiteTypewriterEffect* effect = Typewriter("ab");
    effect->charsPerSecond = 1;
    effect->fadeInTime = 0.5f;
    const char* frames[] = {"[40]a", "[80]a", "[BF]a", "a"};
    for (const char* expected : frames)
    {
        Step(effect, 0.125);
        EXPECT_EQ(Shown(), expected);
    }
}
} // namespace
} // namespace Game
