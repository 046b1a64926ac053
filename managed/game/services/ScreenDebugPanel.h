#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// A developer's panel of buttons, one per achievement report and a reset of them all, drawn by the
// immediate-mode GUI at the size it has on a screen 360 pixels high, scaled to the real screen.
class ScreenDebugPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ScreenDebugPanel, TessalyEngine::PravixBehaviour)
public:
    ScreenDebugPanel() = default;

    static constexpr float kDesignHeight = 360.0f;

    PRAVIX_MESSAGE(void, OnGUI);

    PRAVIX_FIELD(scrollPosition, pravix::kFieldPrivate, TessalyEngine::Vector2) = TessalyEngine::Vector2(0.0f, 0.0f);
    // The next tier the tier button reports.
    PRAVIX_FIELD(tierCounter, pravix::kFieldPrivate, int32_t) = 0;
    // Doubled before each spending report.
    PRAVIX_FIELD(spendingValue, pravix::kFieldPrivate, int32_t) = 1000;

private:
    static bool Button(pravix::String* label);
    static void PlainButton(int32_t number);
    void TierButton();
    void SpendingButton();
};
} // namespace Game
