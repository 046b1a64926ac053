#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The game's modes, by their multipliers: Relaxed lowest, Standard in the middle, Demanding highest.
enum class GameMode : int32_t
{
    Relaxed = 0,
    Demanding = 1,
    Standard = 2,
};
} // namespace Game

PRAVIX_ENUM(Game::GameMode)

namespace Game
{
// The game's mode and the five multipliers it writes into the data store for the opposing units and the
// scene player. The recorded mode only ever moves toward the lowest mode applied. The behaviour itself
// survives scene loads and keeps the screen's diagonal measured at its start.
class GameModeSettings : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GameModeSettings, TessalyEngine::PravixBehaviour)
public:
    GameModeSettings() = default;

    static constexpr pravix::TextConstant<"gameMode"> ModeKey{};
    static constexpr pravix::TextConstant<"recordedGameMode"> RecordedModeKey{};
    // The first of the five multipliers; the data store derives a lost mode from it.
    static constexpr pravix::TextConstant<"opposingHealthScale"> OpposingHealthKey{};
    static constexpr pravix::TextConstant<"opposingDefenceScale"> OpposingDefenceKey{};
    static constexpr pravix::TextConstant<"opposingPowerScale"> OpposingPowerKey{};
    static constexpr pravix::TextConstant<"sceneGoalScale"> SceneGoalKey{};
    static constexpr pravix::TextConstant<"sceneValueScale"> SceneValueKey{};

    // The enumeration's name of the mode; the number's text for a value outside the modes.
    static pravix::String* NameOf(int32_t mode);
    // Stores the mode's name, moves the recorded mode, logs both and writes the mode's multipliers (none for
    // a value outside 0 to 2).
    static void ApplyMode(int32_t mode);

    PRAVIX_MESSAGE(void, Start);
    // Shows the measured diagonal in a small label at the screen's top left.
    PRAVIX_MESSAGE(void, OnGUI);

    static inline int32_t mode = 0;
    PRAVIX_FIELD(screenDiagonal, pravix::kFieldPublic, float) = 0;
};
} // namespace Game
