#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "managed/engine/Time.h"
#include "managed/game/filters/TvFilter50s.h"
#include "managed/game/filters/TvFilter80s.h"
#include "managed/game/filters/TvFilterArcade.h"
#include "managed/game/filters/TvFilterArtefact.h"
#include "managed/game/filters/TvFilterChromatical.h"
#include "managed/game/filters/TvFilterCompressionFx.h"
#include "managed/game/filters/TvFilterDistorted.h"
#include "managed/game/filters/TvFilterOld.h"
#include "managed/game/filters/TvFilterOldMovie.h"
#include "managed/game/filters/TvFilterPlanetMars.h"
#include "managed/game/filters/TvFilterRgbDisplay.h"
#include "managed/game/filters/TvFilterVcrDistortion.h"
#include "managed/game/filters/TvFilterVideoflip.h"
#include "managed/game/filters/TvFilterVintage.h"
#include "managed/game/filters/tests/gles/FilterCameraTest.h"

namespace Game
{
namespace
{
// What a filter's shader gives for one pixel of a flat source: its colour c (0–1), the pixel's texture
// coordinate, the size the filter passed, the time and the parameters it passed.
struct Sample
{
    double c[3];
    double u, v;
    double width, height;
    double t;
};
using Formula = std::function<void(const Sample& s, double rgb[3])>;

double Luma(const double c[3])
{
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
}

double Clamp01(double x)
{
    return std::clamp(x, 0.0, 1.0);
}

double Row(const Sample& s)
{
    return std::floor(s.v * s.height);
}

double Column(const Sample& s)
{
    return std::floor(s.u * s.width);
}

void Scale(const double c[3], double factor, double rgb[3])
{
    for (int i = 0; i < 3; ++i)
        rgb[i] = c[i] * factor;
}

struct FilterCase
{
    const char* name;
    TvFilterBase* (*add)(TessalyEngine::GameObject* camera);
    // Time passed per frame time; 2 for Chromatical.
    double timeRate;
    // Steps of 1/255 allowed: 0 where the shader only multiplies and rounds.
    double tolerance;
    Formula formula;
};

template <class T> TvFilterBase* Add(TessalyEngine::GameObject* camera)
{
    return camera->AddComponent<T>();
}

// The formulas of content/README.md with each filter's default parameters (1, and Distorted's second 0.002).
const FilterCase kCases[] = {
    {"50s", &Add<TvFilter50s>, 1, 2,
     [](const Sample& s, double rgb[3])
     {
         const double g = Luma(s.c) * (0.9 + 0.1 * std::fmod(Row(s), 2.0)) * (0.97 + 0.03 * std::sin(8.0 * s.t));
         rgb[0] = rgb[1] = rgb[2] = g;
     }},
    {"80s", &Add<TvFilter80s>, 1, 2,
     [](const Sample& s, double rgb[3])
     {
         const double l = Luma(s.c);
         const double band = 0.9 + 0.1 * std::sin(4.0 * s.t + 6.2831853 * s.v);
         for (int i = 0; i < 3; ++i)
             rgb[i] = Clamp01(l + (s.c[i] - l) * 1.5) * band;
     }},
    {"Arcade", &Add<TvFilterArcade>, 1, 0,
     [](const Sample& s, double rgb[3]) { Scale(s.c, 1.0 - 0.5 * std::fmod(Row(s), 2.0), rgb); }},
    {"Artefact", &Add<TvFilterArtefact>, 1, 2,
     [](const Sample& s, double rgb[3])
     {
         for (int i = 0; i < 3; ++i)
             rgb[i] = Clamp01(s.c[i] + 0.05 * std::sin(3.0 * s.t + 0.5 * Column(s)));
     }},
    {"Chromatical", &Add<TvFilterChromatical>, 2, 2,
     [](const Sample& s, double rgb[3]) { Scale(s.c, 0.95 + 0.05 * std::sin(s.t), rgb); }},
    {"CompressionFx", &Add<TvFilterCompressionFx>, 1, 0,
     [](const Sample& s, double rgb[3])
     {
         for (int i = 0; i < 3; ++i)
             rgb[i] = std::floor(s.c[i] * 8.0 + 0.5) / 8.0;
     }},
    {"Distorted", &Add<TvFilterDistorted>, 1, 2,
     [](const Sample& s, double rgb[3]) { Scale(s.c, 0.9 + 0.1 * std::cos(s.t), rgb); }},
    {"Old", &Add<TvFilterOld>, 1, 2,
     [](const Sample& s, double rgb[3])
     {
         const double* c = s.c;
         const double sepia[3] = {Clamp01(0.393 * c[0] + 0.769 * c[1] + 0.189 * c[2]),
                                  Clamp01(0.349 * c[0] + 0.686 * c[1] + 0.168 * c[2]),
                                  Clamp01(0.272 * c[0] + 0.534 * c[1] + 0.131 * c[2])};
         const double edge = Clamp01(std::hypot(s.u - 0.5, s.v - 0.5) * 1.4142136);
         Scale(sepia, 1.0 - 0.5 * edge, rgb);
     }},
    {"OldMovie", &Add<TvFilterOldMovie>, 1, 2,
     [](const Sample& s, double rgb[3]) { rgb[0] = rgb[1] = rgb[2] = Luma(s.c) * (0.9 + 0.1 * std::sin(6.0 * s.t)); }},
    {"PlanetMars", &Add<TvFilterPlanetMars>, 1, 2,
     [](const Sample& s, double rgb[3])
     {
         const double tint[3] = {1.3, 0.75, 0.45};
         for (int i = 0; i < 3; ++i)
             rgb[i] = Clamp01(tint[i] * Luma(s.c) + 0.02 * std::sin(s.t)) * (0.95 + 0.05 * std::fmod(Row(s), 2.0));
     }},
    {"RgbDisplay", &Add<TvFilterRgbDisplay>, 1, 0,
     [](const Sample& s, double rgb[3])
     {
         const int lit = int(std::fmod(Column(s), 3.0));
         for (int i = 0; i < 3; ++i)
             rgb[i] = Clamp01(s.c[i] * (i == lit ? 1.0 : 0.4));
     }},
    {"VcrDistortion", &Add<TvFilterVcrDistortion>, 1, 2,
     [](const Sample& s, double rgb[3])
     {
         const double band = s.v - (0.25 * s.t - std::floor(0.25 * s.t));
         for (int i = 0; i < 3; ++i)
             rgb[i] = Clamp01(s.c[i] + 0.05 * std::exp(-200.0 * band * band));
     }},
    {"Videoflip", &Add<TvFilterVideoflip>, 1, 2,
     [](const Sample& s, double rgb[3])
     { Scale(s.c, (0.9 + 0.1 * std::sin(s.t)) * (0.95 + 0.05 * std::fmod(Row(s), 2.0)), rgb); }},
    {"Vintage", &Add<TvFilterVintage>, 1, 2,
     [](const Sample& s, double rgb[3])
     {
         const double l = Luma(s.c);
         const double toned[3] = {l, l * 0.9, l * 0.7};
         const double du = s.u - 0.5, dv = s.v - 0.5;
         for (int i = 0; i < 3; ++i)
             rgb[i] = (s.c[i] + toned[i]) * 0.5 * (1.0 - 0.12 * (du * du + dv * dv));
     }},
};

using TvFilterDrawGLES = FilterCameraTest;

// The first frame passes time 1 + the frame time (Chromatical 1 + twice it), the parameters' defaults and
// the size of the source (Chromatical: of the screen, the same here).
TEST_F(TvFilterDrawGLES, EachFilterDrawsTheCamerasImageThroughItsFormula)
{
    world.SetScreenSize(width, height);
    for (const FilterCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        TvFilterBase* filter = c.add(cameraObject);
        const std::vector<uint8_t> pixels = Frame(0.02);
        const double dt = TessalyEngine::Time::GetDeltaTime();
        EXPECT_FLOAT_EQ(filter->time, float(1.0 + c.timeRate * dt));
        const double t = filter->time;
        ExpectPixels(pixels, std::string("TvFilter") + c.name, c.tolerance,
                     [&](int x, int y, double rgb[3])
                     {
                         Sample s{{kClear[0] / 255.0, kClear[1] / 255.0, kClear[2] / 255.0},
                                  (x + 0.5) / width,
                                  (y + 0.5) / height,
                                  double(width),
                                  double(height),
                                  t};
                         c.formula(s, rgb);
                         for (int i = 0; i < 3; ++i)
                             rgb[i] = std::round(rgb[i] * 255.0);
                     });
        TessalyEngine::Object::DestroyImmediate(filter);
    }
}

TEST_F(TvFilterDrawGLES, WithoutItsShaderAFilterCopiesTheImageAsItIs)
{
    FindShaders(false);
    TvFilterBase* filter = AddFilter<TvFilterOld>();
    ExpectPixels(Frame(0.02), "TvFilterWithoutShader", 0,
                 [](int, int, double rgb[3]) { std::copy(kClear, kClear + 3, rgb); });
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(filter->shader));
    EXPECT_FLOAT_EQ(filter->time, 1.0f) << "a copy runs no time";
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(filter->material));
}
} // namespace
} // namespace Game
