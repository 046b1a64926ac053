#pragma once
#include <cstdint>
#include <map>

#include "Runtime/Core/Containers/EngineString.h"

namespace TessalyEngine::CloudWebService
{
// Response and request headers of the REST layer, compared byte for byte; response names are
// stored upper-cased.
using WWWRestHeaderMap = std::map<EngineString, EngineString>;

enum RestResponseState : int32_t
{
    kRestResponseNotParsed = 0,
    kRestResponseSuccess = 1,
    kRestResponseFailure = 2,
};

// Reads a finished download's response: the header lines ("Name: value", names upper-cased, the
// carriage returns closing a line dropped) and its code. The code is the download's own status when it has
// one; otherwise the leading number of the error text (0 without one) when there is an error, a
// leading "HTTP" status line's code, or 200. Codes 200 to 204 succeed.
RestResponseState ParseRestResponse(const char* headerText, const char* errorText, int64_t statusCode,
                                    WWWRestHeaderMap& headers, int32_t& code);
} // namespace TessalyEngine::CloudWebService
