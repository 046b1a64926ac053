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

    static pravix::String* SharePanelPath() { return pravix::Literal<"Screens/Share">(); }
    static pravix::String* VersionLogPrefix() { return pravix::Literal<"Version ">(); }
    static pravix::String* MissingPanelText() { return pravix::Literal<"ShareOpener: no share panel to open">(); }

    // Blanks its label and logs the version.
    PRAVIX_MESSAGE(void, Start);
    // The button: nothing while a share panel is open.
    void Open();

private:
    pravix::Routine MakeCaptureRoutine();
};
} // namespace Game
