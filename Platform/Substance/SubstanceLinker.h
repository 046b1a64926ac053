#pragma once
#include <cstdint>
#include <vector>

// The procedural-texture kit's linker, as far as the engine uses it: it holds the outputs and inputs
// of the linked packages by their unique identifiers (UIDs), renumbers an identifier that is already
// taken (telling the engine through the collision callback) and derives reformatted outputs. It
// generates no pixels. Not synchronised: one linker belongs to one generating thread.
namespace substance
{
enum Error : int
{
    kErrorNone = 0,
    kErrorInvalidHandle = 1,
    kErrorUnsupportedFormat = 2,
    kErrorInvalidMapping = 3,
};

// The output format codes the linker knows: 0 (its default), 1, 7, 11 and 17.
bool IsKnownFormatCode(int formatCode);

enum CollisionKind : int
{
    kCollisionOutput = 0,
    kCollisionInput = 1,
};

// One destination channel: which output and component feeds it, and the level range applied to it
// when the mapping's levels are on (min 1, max 0 inverts).
struct ChannelSource
{
    uint32_t sourceUID = 0;
    int32_t component = 0;
    float levelMin = 0.0f;
    float levelMax = 0.0f;
};

struct ChannelMapping
{
    ChannelSource channels[4];
    uint32_t levelsApplied = 0;
};

using OutputHandle = uint32_t;
using CollisionCallback = void (*)(void* userData, int kind, uint32_t oldUID, uint32_t newUID);

class Linker
{
public:
    void SetCollisionCallback(CollisionCallback callback, void* userData);

    // Adds a package's output or input; an identifier already in use is replaced by a fresh one and
    // reported through the collision callback.
    OutputHandle DeclareOutput(uint32_t uid);
    void DeclareInput(uint32_t uid);

    // Derives an output in the given format whose channels come from the mapping; newUID receives
    // its identifier. Fails for an unknown handle, an unknown format code, or a mapping
    // whose channel names an unknown output or a component outside 0-3.
    Error SetOutputFormat(OutputHandle output, int formatCode, int mipmapMode, const ChannelMapping& mapping,
                          uint32_t& newUID);

    struct Output
    {
        uint32_t uid;
        int32_t formatCode;
        int32_t mipmapMode;
        ChannelMapping mapping;
    };
    const Output* FindOutput(uint32_t uid) const;

private:
    bool IsInUse(uint32_t uid) const;
    uint32_t Claim(uint32_t wanted, int kind);

    std::vector<Output> m_Outputs;
    std::vector<uint32_t> m_Inputs;
    uint32_t m_NextFreeUID = 1;
    CollisionCallback m_Callback = nullptr;
    void* m_CallbackData = nullptr;
};
} // namespace substance
