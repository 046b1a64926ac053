#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/Screenshot.h"

// The sample's first scene drawn on OpenGL ES, checked against the scene as content/ gives it: a camera,
// a white-ish directional light casting hard shadows, flat ambient light, a ground plane and the
// travelling crate. Every expected colour is worked out here in double precision from those sources.
namespace sampleframe
{
struct Vec3
{
    double x, y, z;
};
Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(Vec3 a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
double Dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct Quat
{
    double x, y, z, w;
};
// q v q*, the engine's rotation of a vector.
Vec3 Rotate(Quat q, Vec3 v)
{
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Cross(u, v) * 2.0;
    return v + t * q.w + Cross(u, t);
}

// From content/Assets/Scenes/Main.tessaly and content/Assets/Shared.tessaly.
const Vec3 kCameraPosition{0.0, 3.0, -8.0};
const Quat kCameraRotation{0.13052619, 0.0, 0.0, 0.99144486};
constexpr double kFieldOfView = 60.0;
const Quat kLightRotation{0.40821788, -0.23456968, 0.10938163, 0.8754261};
const Vec3 kLightColor{1.0, 0.95686275, 0.8392157};
constexpr double kAmbient = 0.2;
constexpr double kGroundY = -0.5;
const Vec3 kGroundAlbedo{0.45, 0.55, 0.35};
const Vec3 kCrateTint{1.0, 0.9, 0.8};
// Texels of content/Textures/Crate.png: the plank between its seams and the frame round its edge.
const Vec3 kPlank{196.0 / 255.0, 146.0 / 255.0, 88.0 / 255.0};
const Vec3 kFrame{92.0 / 255.0, 58.0 / 255.0, 30.0 / 255.0};
constexpr double kTravellerSpeed = 0.5;
const uint8_t kBackground[3] = {49, 77, 121};

constexpr int kFrames = 60;
// Each display refresh of the fixed clock; the sample sets no frame rate, so a frame takes two refreshes
// of the 60 Hz display (30 frames a second).
constexpr double kFixedDelta = 0.02;
constexpr int kRefreshesPerFrame = 2;

Vec3 TowardsLight()
{
    return Rotate(kLightRotation, {0.0, 0.0, -1.0});
}

struct Pixel
{
    double x, y; // from the top left corner, pixel centres at .5
};

Pixel Project(Vec3 point, uint32_t width, uint32_t height)
{
    const Vec3 d = point - kCameraPosition;
    const double right = Dot(d, Rotate(kCameraRotation, {1.0, 0.0, 0.0}));
    const double up = Dot(d, Rotate(kCameraRotation, {0.0, 1.0, 0.0}));
    const double forward = Dot(d, Rotate(kCameraRotation, {0.0, 0.0, 1.0}));
    const double tanHalf = std::tan(kFieldOfView * M_PI / 360.0);
    const double aspect = double(width) / double(height);
    const double ndcX = right / (forward * tanHalf * aspect);
    const double ndcY = up / (forward * tanHalf);
    return {(ndcX + 1.0) * 0.5 * width, (1.0 - ndcY) * 0.5 * height};
}

// A unit crate centred on its position: whether the segment from a point along a direction meets it
// within the distance, the box grown by margin on every side (negative shrinks it).
bool RayMeetsCrate(Vec3 crate, Vec3 origin, Vec3 direction, double distance, double margin)
{
    double nearest = 0.0, farthest = distance;
    const double o[3] = {origin.x - crate.x, origin.y - crate.y, origin.z - crate.z};
    const double d[3] = {direction.x, direction.y, direction.z};
    const double half = 0.5 + margin;
    for (int axis = 0; axis < 3; axis++)
    {
        if (std::fabs(d[axis]) < 1e-12)
        {
            if (std::fabs(o[axis]) > half)
                return false;
            continue;
        }
        double t0 = (-half - o[axis]) / d[axis], t1 = (half - o[axis]) / d[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        nearest = std::max(nearest, t0);
        farthest = std::min(farthest, t1);
        if (nearest > farthest)
            return false;
    }
    return true;
}

Vec3 Lit(Vec3 albedo, double nl)
{
    return {albedo.x * (nl * kLightColor.x + kAmbient), albedo.y * (nl * kLightColor.y + kAmbient),
            albedo.z * (nl * kLightColor.z + kAmbient)};
}

Vec3 Times(Vec3 a, Vec3 b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// The largest difference of a pixel from a colour, in 255ths.
double Difference(const Screenshot& image, Pixel at, Vec3 expected)
{
    const uint8_t* p = image.At(uint32_t(at.x), uint32_t(at.y));
    return std::max({std::fabs(p[0] - expected.x * 255.0), std::fabs(p[1] - expected.y * 255.0),
                     std::fabs(p[2] - expected.z * 255.0)});
}

std::string Describe(const Screenshot& image, Pixel at)
{
    const uint8_t* p = image.At(uint32_t(at.x), uint32_t(at.y));
    return "pixel (" + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)) + ") is " + std::to_string(p[0]) +
           ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// One run of the player for every check of its frame.
struct FrameRun
{
    TemporaryFolder state;
    std::string path;
    Screenshot image;
    std::string output;
    std::string failure;
};

class SampleFrame : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Run = new FrameRun;
        s_Run->path = s_Run->state.Path() + "/frame.png";
        const PlayerRun run = RunPlayer({"--bundle", BuiltBundlePath(), "--frames", std::to_string(kFrames),
                                         "--fixed-dt", std::to_string(kFixedDelta), "--screenshot", s_Run->path},
                                        s_Run->state.Path());
        std::string error;
        s_Run->output = run.output;
        if (run.exitCode != 0)
            s_Run->failure = "the player failed:\n" + run.output + run.errors;
        else if (!ReadScreenshot(s_Run->path, s_Run->image, error))
            s_Run->failure = "the screenshot does not read: " + error;
    }
    static void TearDownTestSuite()
    {
        delete s_Run;
        s_Run = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
        ASSERT_TRUE(s_Run->failure.empty()) << s_Run->failure;
    }

    static FrameRun* s_Run;
    const Screenshot& m_Image = s_Run->image;
    const std::string& m_Path = s_Run->path;
    // The traveller moves in its Update by its speed times each frame's delta time on the fixed clock;
    // the first frame after the clock starts has none.
    const Vec3 m_Traveller{kTravellerSpeed * kFixedDelta * kRefreshesPerFrame * (kFrames - 1), 0.0, 0.0};
};
FrameRun* SampleFrame::s_Run = nullptr;

TEST_F(SampleFrame, TheSkyIsTheCameraBackgroundExactly)
{
    for (uint32_t x = 0; x < m_Image.width; x += 97)
    {
        const uint8_t* p = m_Image.At(x, 2);
        EXPECT_EQ(int(p[0]), kBackground[0]) << x;
        EXPECT_EQ(int(p[1]), kBackground[1]) << x;
        EXPECT_EQ(int(p[2]), kBackground[2]) << x;
        EXPECT_EQ(int(p[3]), 255) << x;
    }
}

TEST_F(SampleFrame, TheCratesFacesAreLitByTheirAngleToTheLight)
{
    const Vec3 l = TowardsLight();
    const struct
    {
        const char* face;
        Vec3 normal;
    } faces[] = {{"front", {0.0, 0.0, -1.0}}, {"top", {0.0, 1.0, 0.0}}};
    for (const auto& face : faces)
    {
        const Pixel centre = Project(m_Traveller + face.normal * 0.5, m_Image.width, m_Image.height);
        const Vec3 expected = Lit(Times(kCrateTint, kPlank), std::max(Dot(face.normal, l), 0.0));
        EXPECT_LE(Difference(m_Image, centre, expected), 2.0)
            << face.face << ": " << Describe(m_Image, centre) << ", expected " << expected.x * 255 << ", "
            << expected.y * 255 << ", " << expected.z * 255;
    }
}

// Along the row through the front face's centre, the face's frame ends where the traveller's position
// puts its edges, within a pixel.
TEST_F(SampleFrame, TheCrateIsWhereItsSpeedAndTheFixedClockPutIt)
{
    const Vec3 frame = Lit(Times(kCrateTint, kFrame), std::max(Dot({0.0, 0.0, -1.0}, TowardsLight()), 0.0));
    const Pixel centre = Project(m_Traveller + Vec3{0.0, 0.0, -0.5}, m_Image.width, m_Image.height);
    for (const double side : {-0.5, 0.5})
    {
        const Pixel edge = Project(m_Traveller + Vec3{side, 0.0, -0.5}, m_Image.width, m_Image.height);
        const int step = side < 0 ? -1 : 1;
        int column = int(centre.x);
        // Out of the plank and into the frame, which must start before the predicted edge, then to the
        // first pixel that is not the frame.
        while (Difference(m_Image, {double(column), centre.y}, frame) > 3.0 &&
               std::fabs(column - centre.x) < std::fabs(edge.x - centre.x))
            column += step;
        ASSERT_LE(Difference(m_Image, {double(column), centre.y}, frame), 3.0)
            << (side < 0 ? "left" : "right") << ": no crate frame between the centre and the predicted edge, "
            << Describe(m_Image, {double(column), centre.y});
        while (Difference(m_Image, {double(column), centre.y}, frame) <= 3.0)
            column += step;
        // The first pixel whose centre lies beyond the edge.
        const double firstOutside = side < 0 ? std::ceil(edge.x - 0.5) - 1.0 : std::floor(edge.x - 0.5) + 1.0;
        EXPECT_LE(std::fabs(column - firstOutside), 1.0)
            << (side < 0 ? "left" : "right") << " edge at column " << column << ", predicted " << edge.x;
    }
}

// A ground point whose way to the light passes through the crate, and one beside it that the light
// reaches: both in view, each a fixed margin from the footprint's edge so that the shadow map's texels
// do not matter.
TEST_F(SampleFrame, TheCratesShadowTakesTheLightsShareFromTheGround)
{
    const Vec3 l = TowardsLight();
    const double nl = Dot({0.0, 1.0, 0.0}, l);
    const Vec3 shadowed = m_Traveller + Vec3{-0.75, kGroundY, 0.6};
    const Vec3 open = m_Traveller + Vec3{-2.0, kGroundY, 0.6};
    ASSERT_TRUE(RayMeetsCrate(m_Traveller, shadowed, l, 10.0, -0.1));
    ASSERT_FALSE(RayMeetsCrate(m_Traveller, open, l, 10.0, 0.1));
    for (const Vec3& ground : {shadowed, open})
    {
        const Vec3 toCamera = kCameraPosition - ground;
        ASSERT_FALSE(RayMeetsCrate(m_Traveller, ground, toCamera * (1.0 / std::sqrt(Dot(toCamera, toCamera))),
                                   std::sqrt(Dot(toCamera, toCamera)), 0.1));
    }
    const Pixel inside = Project(shadowed, m_Image.width, m_Image.height);
    const Pixel outside = Project(open, m_Image.width, m_Image.height);
    const Vec3 dark = Lit(kGroundAlbedo, 0.0);
    const Vec3 light = Lit(kGroundAlbedo, nl);
    EXPECT_LE(Difference(m_Image, inside, dark), 2.0) << Describe(m_Image, inside);
    EXPECT_LE(Difference(m_Image, outside, light), 2.0) << Describe(m_Image, outside);
}

// The dancer's looping clip: one position curve of three keys a second apart, the last back at the first.
struct SwayKey
{
    double time;
    Vec3 value, inSlope, outSlope;
};
const SwayKey kSway[] = {{0, {-5, 0, 4}, {0, 0, 0}, {4, 2, 0}},
                         {1, {-2, 1, 4}, {1, 0, 0}, {-1, 0, 0}},
                         {2, {-5, 0, 4}, {-4, -2, 0}, {0, 0, 0}}};
constexpr double kSwayLength = 2.0;

// The cubic Hermite segment of the clip at t seconds of its loop.
Vec3 Sway(double t)
{
    t = std::fmod(t, kSwayLength);
    const SwayKey& a = kSway[t < 1 ? 0 : 1];
    const SwayKey& b = kSway[t < 1 ? 1 : 2];
    const double dt = b.time - a.time, s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    return a.value * (2 * s3 - 3 * s2 + 1) + a.outSlope * ((s3 - 2 * s2 + s) * dt) + b.value * (-2 * s3 + 3 * s2) +
           b.inSlope * ((s3 - s2) * dt);
}

// The dancer plays its clip from the first frame, at time 0. Its script logs the position once a second
// from a coroutine, which resumes before the frame's animation step: the pose of the frame before.
TEST_F(SampleFrame, TheDancerIsWhereItsClipsCurvePutsItInTheLogAndOnTheScreen)
{
    const double frameDelta = kFixedDelta * kRefreshesPerFrame;
    for (int second : {1, 2})
    {
        char line[64];
        std::snprintf(line, sizeof(line), "Dancer: %d s, x = %.2f\n", second, Sway(second - frameDelta).x);
        EXPECT_NE(s_Run->output.find(line), std::string::npos) << line << "in\n" << s_Run->output;
    }
    const Vec3 dancer = Sway(frameDelta * (kFrames - 1));
    const Pixel front = Project(dancer + Vec3{0.0, 0.0, -0.5}, m_Image.width, m_Image.height);
    const Vec3 expected = Lit(Times(kCrateTint, kPlank), std::max(Dot({0.0, 0.0, -1.0}, TowardsLight()), 0.0));
    EXPECT_LE(Difference(m_Image, front, expected), 2.0) << Describe(m_Image, front);
    // Where the clip's first key would have left it, the sky or the ground shows.
    const Pixel rest = Project(kSway[0].value + Vec3{0.0, 0.0, -0.5}, m_Image.width, m_Image.height);
    EXPECT_GT(Difference(m_Image, rest, expected), 10.0) << Describe(m_Image, rest);
}

// What a device was asked for in one frame: its target changes, clears and draws. A change of targets
// that another follows before anything is drawn or cleared changes nothing, so only the last is kept.
std::vector<std::string> DrawRecords(const std::string& output)
{
    std::vector<std::string> records;
    const size_t start = output.find("-> frame ");
    if (start == std::string::npos)
        return records;
    std::istringstream lines(output.substr(output.find('\n', start) + 1));
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("targets ", 0) == 0 && !records.empty() && records.back().rfind("targets ", 0) == 0)
            records.back() = line;
        else
            records.push_back(line);
    }
    return records;
}

// The indices drawn into each target in turn, with the target as the records describe it; setting the
// target in use again starts nothing new.
std::vector<std::pair<std::string, unsigned>> IndicesByTarget(const std::vector<std::string>& records)
{
    std::vector<std::pair<std::string, unsigned>> targets;
    for (const std::string& record : records)
    {
        if (record.rfind("targets ", 0) == 0 && (targets.empty() || targets.back().first != record))
            targets.emplace_back(record, 0u);
        for (size_t at = record.find("[topology "); !targets.empty() && at != std::string::npos;
             at = record.find("[topology ", at + 1))
            targets.back().second += unsigned(std::strtoul(record.c_str() + record.find(", ", at) + 2, nullptr, 10));
    }
    return targets;
}

// With Metal first in the build settings' list the same scene runs on the Metal device, whose stand-in
// shades only a few kinds of draw but records every one: it is asked for the same targets, clears and
// draws in the same order as the OpenGL ES device.
TEST_F(SampleFrame, TheMetalDeviceIsAskedForTheSameDrawsAsOpenGLES)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltDrawProbePath())) << BuiltDrawProbePath() << " is not built";
    TemporaryFolder metal;
    std::string error;
    const std::string metalBundle = BuildBundleFromContent(
        metal, {{{"\"m_GraphicsAPIs\": [11, 8, 16]", "\"m_GraphicsAPIs\": [16, 11, 8]"}}, {}, {}}, error);
    ASSERT_FALSE(metalBundle.empty()) << error;
    const std::vector<std::string> options = {"--frames", "10", "--fixed-dt", std::to_string(kFixedDelta)};
    std::vector<std::string> arguments = {"5", "--bundle", BuiltBundlePath()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    TemporaryFolder state;
    const PlayerRun gles = RunPlayerProgram(BuiltDrawProbePath(), arguments, state.Path());
    arguments[2] = metalBundle;
    const PlayerRun onMetal = RunPlayerProgram(BuiltDrawProbePath(), arguments, metal.Path());
    ASSERT_EQ(gles.exitCode, 0) << gles.output << gles.errors;
    ASSERT_EQ(onMetal.exitCode, 0) << onMetal.output << onMetal.errors;
    EXPECT_NE(gles.output.find("-> recording the OpenGL ES device\n"), std::string::npos) << gles.output;
    EXPECT_NE(onMetal.output.find("-> recording the Metal device\n"), std::string::npos) << onMetal.output;

    const std::vector<std::string> expected = DrawRecords(gles.output);
    // The frame is the scene's: the camera's depth texture (four crates and the dancer, 36 indices each,
    // the falling crate among them, and the ground's 6), the light's shadow map (the cubes cast, the ground
    // does not), the screen-space shadow collection (one quad) and the lit pass (the cubes and the ground
    // again).
    const std::vector<std::pair<std::string, unsigned>> passes = {
        {"targets 1 colour 1334x750 depth 1334x750", 186u},
        {"targets 1 colour 1024x1024 depth 1024x1024", 180u},
        {"targets 1 colour 1334x750 depth 1334x750", 6u},
        {"targets 1 colour 1334x750 back buffer depth 1334x750 back buffer", 186u}};
    EXPECT_EQ(IndicesByTarget(expected), passes) << gles.output;
    EXPECT_EQ(DrawRecords(onMetal.output), expected) << "OpenGL ES:\n" << gles.output << "Metal:\n" << onMetal.output;
}

TEST_F(SampleFrame, TwoRunsWriteTheSamePNGBytes)
{
    TemporaryFolder other;
    const std::string second = other.Path() + "/frame.png";
    const PlayerRun run = RunPlayer({"--bundle", BuiltBundlePath(), "--frames", std::to_string(kFrames), "--fixed-dt",
                                     std::to_string(kFixedDelta), "--screenshot", second},
                                    other.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(ReadBytes(second), ReadBytes(m_Path));
}
} // namespace sampleframe
