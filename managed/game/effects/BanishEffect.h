#pragma once
#include <cstdint>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// Takes its unit off the board, hidden, while it lasts; it comes back on the free cell nearest a random point
// within seven cells of where it left.
class BanishEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(BanishEffect, UnitEffectBase)
public:
    BanishEffect() = default;

    static constexpr pravix::TextConstant<"banish"> TextId{};
    static constexpr pravix::TextConstant<"return"> ReturnSoundName{};
    static constexpr pravix::TextConstant<"arrive"> ReturnPoseName{};
    // How far from where it left the unit may come back, in cells each way.
    static constexpr int32_t kReach = 7;

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_banish">(); }

    float savedX = 0;
    float savedY = 0;

private:
    pravix::Routine LeaveRoutine();
};
} // namespace Game
