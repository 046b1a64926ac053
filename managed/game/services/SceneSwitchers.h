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

    PRAVIX_FIELD(nextObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(splashObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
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

    PRAVIX_FIELD(option0, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(option1, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(option2, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};

// The menu's buttons that swap the main panel for the options or the credits panel and back.
class PanelSwitchButtons : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PanelSwitchButtons, TessalyEngine::PravixBehaviour)
public:
    PanelSwitchButtons() = default;

    static constexpr pravix::TextConstant<"Main"> MainPanelName{};
    static constexpr pravix::TextConstant<"Options"> OptionsPanelName{};
    static constexpr pravix::TextConstant<"Credits"> CreditsPanelName{};

    PRAVIX_MESSAGE(void, ShowOptions);
    PRAVIX_MESSAGE(void, ShowCredits);
    PRAVIX_MESSAGE(void, ShowMain);

private:
    static void Swap(pravix::String* hidden, pravix::String* shown);
};
} // namespace Game
