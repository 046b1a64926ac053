#include "managed/game/content/CrashReportStarter.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/CrashLog/CrashReporterClient.h"
#include "managed/game/content/BootLoader.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(CrashReportStarter, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void CrashReportStarter::Start()
{
    TessalyEngine::CrashLog::CrashReporterClient::Init(BootLoader::CrashReportProjectKey(), pravix::String::Empty(),
                                                       pravix::String::Empty());
}

void CrashReportStarter::RaiseTestException()
{
    pravix::Throw(pravix::NewObject<pravix::Exception>(TestExceptionText()));
}
} // namespace Game
