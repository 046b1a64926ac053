#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Starts the engine's crash-report client with the game's project key, and raises an exception on demand
// so that a build's reporting can be seen end to end. Main thread only.
class CrashReportStarter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CrashReportStarter, TessalyEngine::PravixBehaviour)
public:
    CrashReportStarter() = default;

    static constexpr pravix::TextConstant<"CrashReportStarter: test exception"> TestExceptionText{};

    // The client with the project key and no version or platform text.
    PRAVIX_MESSAGE(void, Start);
    // Always throws pravix::Exception with TestExceptionText.
    PRAVIX_MESSAGE(void, RaiseTestException);
};
} // namespace Game
