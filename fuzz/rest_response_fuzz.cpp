// Reads a REST response from outside as the client sees a finished download: its header text, its
// error text and its status. The state must follow the code, and every stored header must be one
// line's name (upper-cased) and value, without the line's carriage return. Input: 2 bytes of the
// status (signed, little-endian), then the header text, then, after a zero byte, the error text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/CloudServices/RestResponse.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "fuzz/FuzzLog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    fuzzlog::DropEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace TessalyEngine::CloudWebService;
    if (size < 2)
        return 0;
    const int16_t status = static_cast<int16_t>(data[0] | data[1] << 8);
    const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const size_t zero = rest.find('\0');
    const std::string headerText = rest.substr(0, zero);
    const std::string errorText = zero != std::string::npos ? rest.substr(zero + 1) : std::string();
    WWWRestHeaderMap headers;
    int32_t code = 0;
    const RestResponseState state = ParseRestResponse(
        headerText.c_str(), zero != std::string::npos ? errorText.c_str() : nullptr, status, headers, code);
    if ((state == kRestResponseSuccess) != (code >= 200 && code <= 204))
        std::abort();
    if (state != kRestResponseSuccess && state != kRestResponseFailure)
        std::abort();
    if (status > 0 && code != status)
        std::abort();
    for (const auto& [name, value] : headers)
    {
        for (char c : name)
        {
            if ((c >= 'a' && c <= 'z') || c == '\n')
                std::abort();
        }
        if (std::memchr(value.data(), '\n', value.size()) != nullptr || (!value.empty() && value.back() == '\r'))
            std::abort();
    }
    return 0;
}
