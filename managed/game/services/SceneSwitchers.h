#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Fades the splash in from black, holds it, fades to black and switches to the next object.
class SplashSwitcher : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SplashSwitcher, TessalyEngine::PravixBehaviour)
public:
    SplashSwitcher() = default;

    static constexpr int32_t kCoverDepth = -1;

    PRAVIX_MESSAGE(void, Start);
    pravix::Routine Switch();

    pravix::Ref<TessalyEngine::GameObject> nextObject;
    pravix::Ref<TessalyEngine::GameObject> splashObject;
};

// Shows one of three objects; the middle one at start.
class ThreeWaySwitch : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ThreeWaySwitch, TessalyEngine::PravixBehaviour)
public:
    ThreeWaySwitch() = default;

    PRAVIX_MESSAGE(void, Start);
    // An option outside 0..2 hides all three.
    void Show(int32_t option);

    pravix::Ref<TessalyEngine::GameObject> option0;
    pravix::Ref<TessalyEngine::GameObject> option1;
    pravix::Ref<TessalyEngine::GameObject> option2;
};

// The menu's buttons that swap the main panel for the options or the credits panel and back.
class PanelSwitchButtons : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PanelSwitchButtons, TessalyEngine::PravixBehaviour)
public:
    PanelSwitchButtons() = default;

    static pravix::String* MainPanelName() { return pravix::Literal<"Main">(); }
    static pravix::String* OptionsPanelName() { return pravix::Literal<"Options">(); }
    static pravix::String* CreditsPanelName() { return pravix::Literal<"Credits">(); }

    PRAVIX_MESSAGE(void, ShowOptions);
    PRAVIX_MESSAGE(void, ShowCredits);
    PRAVIX_MESSAGE(void, ShowMain);

private:
    static void Swap(pravix::String* hidden, pravix::String* shown);
};
} // namespace Game
