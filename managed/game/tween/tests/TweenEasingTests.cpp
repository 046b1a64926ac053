#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "managed/game/tween/TweenEngine.h"

namespace
{
using Game::TweenEngine;

// Each curve again in double precision, from the same formulas, with s = start, c = change, t = value.
using Reference = std::function<double(double s, double c, double t)>;

double Bounce(double c, double x)
{
    if (x < 1 / 2.75)
        return c * 7.5625 * x * x;
    if (x < 2 / 2.75)
        return c * (7.5625 * (x - 1.5 / 2.75) * (x - 1.5 / 2.75) + 0.75);
    if (x < 2.5 / 2.75)
        return c * (7.5625 * (x - 2.25 / 2.75) * (x - 2.25 / 2.75) + 0.9375);
    return c * (7.5625 * (x - 2.625 / 2.75) * (x - 2.625 / 2.75) + 0.984375);
}

double Wave(double t)
{
    return std::sin((t - 0.075) * 2 * M_PI / 0.3);
}

double Clamp01(double t)
{
    return t < 0 ? 0 : t > 1 ? 1 : t;
}

struct Curve
{
    const char* name;
    Reference reference;
};

const Curve kCurves[TweenEngine::kEaseCodeCount] = {
    {"InQuadratic", [](double s, double c, double t) { return s + c * t * t; }},
    {"OutQuadratic", [](double s, double c, double t) { return s - c * t * (t - 2); }},
    {"InOutQuadratic",
     [](double s, double c, double t)
     { return 2 * t < 1 ? s + c / 2 * 4 * t * t : s - c / 2 * ((2 * t - 1) * (2 * t - 3) - 1); }},
    {"InCubic", [](double s, double c, double t) { return s + c * t * t * t; }},
    {"OutCubic", [](double s, double c, double t) { return s + c * (std::pow(t - 1, 3) + 1); }},
    {"InOutCubic",
     [](double s, double c, double t)
     { return 2 * t < 1 ? s + c / 2 * std::pow(2 * t, 3) : s + c / 2 * (std::pow(2 * t - 2, 3) + 2); }},
    {"InQuartic", [](double s, double c, double t) { return s + c * std::pow(t, 4); }},
    {"OutQuartic", [](double s, double c, double t) { return s - c * (std::pow(t - 1, 4) - 1); }},
    {"InOutQuartic",
     [](double s, double c, double t)
     { return 2 * t < 1 ? s + c / 2 * std::pow(2 * t, 4) : s - c / 2 * (std::pow(2 * t - 2, 4) - 2); }},
    {"InQuintic", [](double s, double c, double t) { return s + c * std::pow(t, 5); }},
    {"OutQuintic", [](double s, double c, double t) { return s + c * (std::pow(t - 1, 5) + 1); }},
    {"InOutQuintic",
     [](double s, double c, double t)
     { return 2 * t < 1 ? s + c / 2 * std::pow(2 * t, 5) : s + c / 2 * (std::pow(2 * t - 2, 5) + 2); }},
    {"InSine", [](double s, double c, double t) { return s + c - c * std::cos(t * M_PI / 2); }},
    {"OutSine", [](double s, double c, double t) { return s + c * std::sin(t * M_PI / 2); }},
    {"InOutSine", [](double s, double c, double t) { return s - c / 2 * (std::cos(M_PI * t) - 1); }},
    {"InExponential", [](double s, double c, double t) { return s + c * std::pow(2, 10 * (t - 1)); }},
    {"OutExponential", [](double s, double c, double t) { return s + c * (1 - std::pow(2, -10 * t)); }},
    {"InOutExponential",
     [](double s, double c, double t)
     {
         const double u = 2 * t;
         return u < 1 ? s + c / 2 * std::pow(2, 10 * (u - 1)) : s + c / 2 * (2 - std::pow(2, -10 * (u - 1)));
     }},
    {"InCircular", [](double s, double c, double t) { return s - c * (std::sqrt(1 - t * t) - 1); }},
    {"OutCircular", [](double s, double c, double t) { return s + c * std::sqrt(1 - (t - 1) * (t - 1)); }},
    {"InOutCircular",
     [](double s, double c, double t)
     {
         const double u = 2 * t;
         return u < 1 ? s - c / 2 * (std::sqrt(1 - u * u) - 1) : s + c / 2 * (std::sqrt(1 - (u - 2) * (u - 2)) + 1);
     }},
    {"Linear", [](double s, double c, double t) { return s + c * Clamp01(t); }},
    {"Spring",
     [](double s, double c, double t)
     {
         t = Clamp01(t);
         return s + c * (t + std::sin(t * M_PI * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2)) * (1 + 1.2 * (1 - t));
     }},
    {"InBounce", [](double s, double c, double t) { return s + c - Bounce(c, 1 - t); }},
    {"OutBounce", [](double s, double c, double t) { return s + Bounce(c, t); }},
    {"InOutBounce",
     [](double s, double c, double t)
     { return t < 0.5 ? s + (c - Bounce(c, 1 - 2 * t)) * 0.5 : s + Bounce(c, 2 * t - 1) * 0.5 + c * 0.5; }},
    {"InBack", [](double s, double c, double t) { return s + c * t * t * (2.70158 * t - 1.70158); }},
    {"OutBack",
     [](double s, double c, double t)
     {
         const double v = t - 1;
         return s + c * (v * v * (2.70158 * v + 1.70158) + 1);
     }},
    {"InOutBack",
     [](double s, double c, double t)
     {
         const double k = 1.70158 * 1.525;
         const double u = 2 * t;
         const double v = u - 2;
         return u < 1 ? s + c / 2 * u * u * ((k + 1) * u - k) : s + c / 2 * (v * v * ((k + 1) * v + k) + 2);
     }},
    {"InElastic",
     [](double s, double c, double t)
     { return t == 0 ? s : t == 1 ? s + c : s - c * std::pow(2, 10 * (t - 1)) * Wave(t - 1); }},
    {"OutElastic",
     [](double s, double c, double t)
     { return t == 0 ? s : t == 1 ? s + c : s + c + c * std::pow(2, -10 * t) * Wave(t); }},
    {"InOutElastic",
     [](double s, double c, double t)
     {
         const double u = 2 * t;
         if (t == 0)
             return s;
         if (u == 2)
             return s + c;
         return u < 1 ? s - c / 2 * std::pow(2, 10 * (u - 1)) * Wave(u - 1)
                      : s + c + c / 2 * std::pow(2, -10 * (u - 1)) * Wave(u - 1);
     }},
};

TEST(TweenEasing, EveryCodeFollowsItsCurveAcrossTheBounceJointsAndBeyondTheEnds)
{
    const float values[] = {0.0f, 1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f, 0.5f, 1.0f, 1.5f, -0.5f, 0.3f, 0.8f};
    for (int32_t code = 0; code < TweenEngine::kEaseCodeCount; code++)
    {
        SCOPED_TRACE(kCurves[code].name);
        ASSERT_STREQ(kCurves[code].name, TweenEngine::EaseName(code));
        const Game::TweenEaseFunction ease = TweenEngine::EaseFunctionFor(code);
        ASSERT_NE(ease, nullptr);
        for (float t : {values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7],
                        values[8], values[9]})
        {
            const double expected = kCurves[code].reference(2.0, 3.0, static_cast<double>(t));
            if (std::isnan(expected))
            {
                EXPECT_TRUE(std::isnan(ease(2.0f, 5.0f, t))) << "t = " << t;
                continue;
            }
            EXPECT_NEAR(ease(2.0f, 5.0f, t), expected, 1e-6 * std::fmax(1.0, std::fabs(expected))) << "t = " << t;
        }
    }
    EXPECT_EQ(TweenEngine::EaseFunctionFor(32), nullptr);
    EXPECT_EQ(TweenEngine::EaseFunctionFor(-1), nullptr);
    EXPECT_EQ(TweenEngine::EaseName(16), std::string("OutExponential")) << "the default of every tween";
    EXPECT_EQ(TweenEngine::EaseName(21), std::string("Linear")) << "the default of colour and value tweens";
}

TEST(TweenEasing, TheEndsLandOnStartAndEndExceptTheExponentialsWhichStopShort)
{
    for (int32_t code = 0; code < TweenEngine::kEaseCodeCount; code++)
    {
        SCOPED_TRACE(TweenEngine::EaseName(code));
        const Game::TweenEaseFunction ease = TweenEngine::EaseFunctionFor(code);
        const std::string name = TweenEngine::EaseName(code);
        double atStart = 0.0;
        double atEnd = 1024.0;
        if (name == "InExponential")
            atStart = 1.0;
        else if (name == "OutExponential")
            atEnd = 1023.0;
        else if (name == "InOutExponential")
        {
            atStart = 0.5;
            atEnd = 1023.5;
        }
        EXPECT_NEAR(ease(0.0f, 1024.0f, 0.0f), atStart, 1e-3);
        EXPECT_NEAR(ease(0.0f, 1024.0f, 1.0f), atEnd, 1e-3);
    }
    for (Game::TweenEaseFunction elastic :
         {&TweenEngine::EaseInElastic, &TweenEngine::EaseOutElastic, &TweenEngine::EaseInOutElastic})
    {
        EXPECT_EQ(elastic(0.3f, 7.1f, 0.0f), 0.3f);
        EXPECT_EQ(elastic(0.3f, 7.1f, 1.0f), 7.1f);
    }
}

TEST(TweenEasing, LinearAndSpringClampWhereTheOthersOvershoot)
{
    EXPECT_FLOAT_EQ(TweenEngine::EaseLinear(1.0f, 3.0f, 1.5f), 3.0f);
    EXPECT_FLOAT_EQ(TweenEngine::EaseSpring(1.0f, 3.0f, 1.5f), 3.0f);
    EXPECT_FLOAT_EQ(TweenEngine::EaseInQuadratic(1.0f, 3.0f, 2.0f), 9.0f) << "s + 4c";
    EXPECT_NEAR(TweenEngine::EaseOutBack(0.0f, 1.0f, 0.5f), 1.0877, 1e-4);
    EXPECT_NEAR(TweenEngine::EaseInBack(0.0f, 1.0f, 0.5f), -0.0877, 1e-4);
    EXPECT_FLOAT_EQ(TweenEngine::EaseOutBounce(0.0f, 1.0f, 0.36363637f), 1.0f) << "the second parabola's top";
}
} // namespace
