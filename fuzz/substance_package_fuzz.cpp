// Reads procedural-texture packages and linked data from outside as the Substance system does: the
// bytes pushed into a linker and linked, the result made into an engine handle; the same bytes also
// taken as linked data. Input: the package or linked-data text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/Substance/SubstanceKit.h"
#include "fuzz/FuzzLog.h"

namespace substancepackagefuzz
{
void* Allocate(size_t size, size_t)
{
    return std::malloc(size);
}

void OutputComputed(substance::Handle*, uint32_t, const substance::TextureResult& result)
{
    std::free(result.pixels);
}

void* Collision(void* userValue, int, uint32_t, uint32_t)
{
    return userValue;
}

// Every input described, then a computation with nothing queued.
void Exercise(substance::EngineContext* engine, const void* bytes, size_t size)
{
    substance::Handle* handle = nullptr;
    if (substance::substanceHandleInit(engine, bytes, size, &handle) != substance::kErrorNone)
        return;
    substance::InputDesc desc{};
    for (uint32_t index = 0; substance::HandleGetInputDesc(handle, index, &desc) == substance::kErrorNone; ++index)
    {
        const int32_t zero[4] = {};
        substance::HandleSetInput(handle, substance::kSetInputHint, index, desc.type, nullptr);
        if (desc.type != substance::kInputImage)
            substance::HandleSetInput(handle, substance::kSetInputValue, index, desc.type, zero);
    }
    substance::HandleCompute(handle, 0);
    substance::HandleRelease(handle);
}
} // namespace substancepackagefuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace substancepackagefuzz;
    substance::EngineContext* engine = nullptr;
    if (substance::EngineContextCreate(substance::EngineCallbacks{Allocate, OutputComputed, nullptr}, &engine) != 0)
        std::abort();
    // The input in a buffer of its own, aligned as linked data must be, so a read past its end is seen.
    std::vector<uint64_t> aligned((size + 7) / 8);
    if (size != 0)
        std::memcpy(aligned.data(), data, size);
    Exercise(engine, aligned.data(), size);

    substance::LinkerContext* context = nullptr;
    substance::LinkerHandle* linker = nullptr;
    if (substance::LinkerContextCreate(substance::kContextVersion, substance::kLinkerTarget, &context) != 0 ||
        substance::LinkerContextSetCallback(context, substance::kCallbackUidCollision, Collision, nullptr) != 0 ||
        substance::LinkerHandleCreate(context, &linker) != 0)
        std::abort();
    // Pushed twice: the second copy collides with the first everywhere.
    if (substance::substanceLinkerHandlePushAssemblyMemory(linker, aligned.data(), size) == substance::kErrorNone &&
        substance::substanceLinkerHandlePushAssemblyMemory(linker, aligned.data(), size) == substance::kErrorNone)
    {
        const void* linked = nullptr;
        size_t linkedSize = 0;
        if (substance::substanceLinkerHandleLink(linker, &linked, &linkedSize) == substance::kErrorNone)
            Exercise(engine, linked, linkedSize);
    }
    substance::LinkerHandleRelease(linker);
    substance::LinkerContextRelease(context);
    substance::EngineContextRelease(engine);
    return 0;
}
