#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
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
