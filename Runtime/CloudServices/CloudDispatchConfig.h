#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"

namespace TessalyEngine::CloudWebService
{
// How the data dispatcher cuts, addresses, paces and retries its blocks; filled from the downloaded
// configuration.
struct CloudDispatchConfig
{
    enum Format : uint32_t
    {
        kJsonObject = 1,
        kNewlineDelimited = 2,
        // One record sent to its own target.
        kOwnTarget = 3,
    };

    uint32_t format = kJsonObject;
    // 0: no limit.
    uint32_t maxRecordsPerRequest = 1;
    // 0: archived sessions never expire.
    uint32_t sessionExpirySeconds = 2592000;
    // 0: no limit.
    uint32_t maxContinuousRequests = 20;
    // 0: no pause.
    uint32_t continuousPauseSeconds = 60;
    EngineString headerName{"header"};
    EngineString commonName{"common"};
    EngineString eventsName{"events"};
    EngineString firstEndpoint;
    EngineString secondEndpoint;
    std::vector<int32_t> retryIntervals;
};
} // namespace TessalyEngine::CloudWebService
