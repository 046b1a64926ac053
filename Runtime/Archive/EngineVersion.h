#pragma once
#include <cstdint>

// An engine version text "major.minor.patch", a release letter and a number (for example
// "6.0.0f1"), as five numbers that order versions, so that data from an engine generation older
// than a required minimum can be recognised. Parsing stops at the first malformed character with an
// error report; what was read before it stays, the rest stays 0.
class EngineVersion
{
public:
    // Release letters: a, b, f, p and x, in the order they sort.
    enum ReleaseType : int32_t
    {
        kAlpha = 0,
        kBeta = 1,
        kFinal = 2,
        kPatch = 3,
        kExperimental = 4,
    };

    EngineVersion() = default;
    explicit EngineVersion(const char* text);

    // Fills the fields from text, as far as it is well formed.
    void Parse(const char* text);

    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;
    int32_t releaseType = 0;
    int32_t number = 0;
};

// True when a comes before b: the fields compared in order, the first that differs decides.
bool IsOlderThan(const EngineVersion& a, const EngineVersion& b);

// The version of this build: written into serialized files, archive headers and new build settings,
// and expected of serialized files that carry no type trees. Everything that writes or compares the
// build's version takes it from here.
constexpr const char* kBuildVersionText = "6.0.0f1";
const char* GetBuildVersionText();
// The build's generation as archive headers stamp it: its major version number followed by ".x.x".
const char* GetBuildGenerationText();
