#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The button that opens the screen-share panel: the screen is captured at the end of the frame and the
// panel is made under the main camera's overlay parent. Hidden on mobile and console platforms.
class ShareOpener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ShareOpener, TessalyEngine::PravixBehaviour)
public:
    ShareOpener() = default;

    static constexpr pravix::TextConstant<"Screens/Share"> SharePanelPath{};
    static constexpr pravix::TextConstant<"Version "> VersionLogPrefix{};
    static constexpr pravix::TextConstant<"ShareOpener: no share panel to open"> MissingPanelText{};

    // Blanks its label and logs the version.
    PRAVIX_MESSAGE(void, Start);
    // The button: nothing while a share panel is open.
    void Open();

private:
    pravix::Routine MakeCaptureRoutine();
};
} // namespace Game
