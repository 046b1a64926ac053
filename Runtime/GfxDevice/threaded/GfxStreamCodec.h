#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

#include "Runtime/GfxDevice/threaded/GfxOperationSignature.h"

// The generic encoders and decoders of the operations streamed from their line of GfxDeviceOperations.def.

// The client's side of an operation's compact command (GfxCompactForm): placed whole with one check, and
// published when asked; false, with nothing written, at the stream's limit or for other arguments.
template <auto Operation> struct GfxCompactPlacer
{
    GfxCommandWriter& writer;
    bool publish;

    template <class... Arguments> [[gnu::always_inline]] bool operator()(const Arguments&... arguments) const
    {
        if (!GfxCompactForm<Operation>::Takes(arguments...)) [[unlikely]]
            return false;
        return Place(arguments...);
    }
    // The compact command, or else the call of fallBack: with the caller's arguments for others than the
    // usual ones, and with the usual ones as Takes requires them at the stream's limit, so that the caller
    // keeps no register for what Takes fixed.
    template <class FallBack, class... Arguments>
    [[gnu::always_inline]] void PlaceOr(const FallBack& fallBack, const Arguments&... arguments) const
    {
        using Compact = GfxCompactForm<Operation>;
        if (!Compact::Takes(arguments...)) [[unlikely]]
            return fallBack(arguments...);
        if (Place(arguments...)) [[likely]]
            return;
        Compact::WithUsualArguments(fallBack, arguments...);
    }
    // The compact command for arguments Takes accepted.
    template <class... Arguments> [[gnu::always_inline]] bool Place(const Arguments&... arguments) const
    {
        using Compact = GfxCompactForm<Operation>;
        ThreadedRingBuffer& stream = writer.Stream();
        const uint64_t start = stream.WriteOffset();
        if (start + Compact::kBytes > stream.WriteLimit()) [[unlikely]]
            return false;
        stream.CommitWrite(start + Compact::kBytes);
        Compact::Place(stream.BufferAt(start), arguments...);
        if (publish)
            stream.SubmitSharedWrites();
        return true;
    }
};

// The client's side of a generically streamed operation: the command id, the arguments, the publication.
template <auto Operation> struct GfxOperationEncoder
{
    GfxCommandWriter& writer;
    WorkerCommand command;
    bool publish;
    const char* name;
    // Set when no render thread reads the stream any more (it stopped): bulk data handed over is released
    // here, as no device will, and the command is not written.
    bool unread = false;
    // Where bulk data handed over by address is counted until the render thread reads it.
    GfxHandOverLedger* handOvers = nullptr;

    template <class... Arguments> void NoteHandOvers(const Arguments&... arguments) const
    {
        if constexpr (kTakesBulkData<Operation>)
            if (handOvers != nullptr && !writer.Capturing())
                (NoteHandOver(*handOvers, arguments), ...);
    }

    // False, with the bulk data released, for arguments the stream refuses or that nobody would read.
    template <class... Arguments> bool Sent(const Arguments&... arguments) const
    {
        const char* refusal = GfxOperationSignature<Operation>::Refusal(arguments...);
        if (refusal == nullptr)
            refusal = GfxOperationSignature<Operation>::StreamRefusal(writer, arguments...);
        if (refusal == nullptr && !unread) [[likely]]
            return true;
        if (refusal != nullptr)
            ReportRefusedGfxOperation(name, refusal);
        ReleaseBulkArguments(arguments...);
        return false;
    }
    template <class... Arguments> [[gnu::always_inline]] void operator()(const Arguments&... arguments) const
    {
        if constexpr (kHasCompactForm<Operation>)
        {
            // At the stream's limit, or for other arguments, the generic command out of line, so that the
            // usual call keeps its values in registers.
            if (GfxCompactPlacer<Operation>{writer, publish}(arguments...)) [[likely]]
                return;
            return EncodeOutOfLine(writer, command, publish, name, unread, handOvers, arguments...);
        }
        else
            Encode(arguments...);
    }
    // Takes the encoder's fields one by one: with no address of the encoder taken, the usual path stores
    // none of them.
    template <class... Arguments>
    [[gnu::noinline]] static void EncodeOutOfLine(GfxCommandWriter& writer, WorkerCommand command, bool publish,
                                                  const char* name, bool unread, GfxHandOverLedger* handOvers,
                                                  Arguments... arguments)
    {
        GfxOperationEncoder{writer, command, publish, name, unread, handOvers}.Encode(arguments...);
    }
    template <class... Arguments> [[gnu::always_inline]] void Encode(const Arguments&... arguments) const
    {
        if (!Sent(arguments...)) [[unlikely]]
            return;
        writer.WriteFields(
            [command = command, ... captured = GfxCaptured<Arguments>(arguments)](auto& out)
            {
                out.WriteCommand(command);
                GfxOperationSignature<Operation>::Encode(out, static_cast<const Arguments&>(captured)...);
            });
        GfxOperationSignature<Operation>::EncodeAfterFields(writer, arguments...);
        NoteHandOvers(arguments...);
        if (publish)
            writer.Publish();
    }
    // An operation the caller waits for: where the worker stores the answer, then the arguments; published
    // at once.
    template <class Answer, class... Arguments> void Reply(Answer* answer, const Arguments&... arguments) const
    {
        // A refused command would leave its caller waiting for a reply that never comes.
        static_assert(!GfxOperationSignature<Operation>::kMayRefuse,
                      "an operation the caller waits for carries nothing the stream may refuse");
        writer.WriteFields(
            [&](auto& out)
            {
                out.WriteCommand(command);
                if constexpr (!std::is_void_v<Answer>)
                    out.Write(answer);
                GfxOperationSignature<Operation>::Encode(out, arguments...);
            });
        GfxOperationSignature<Operation>::EncodeAfterFields(writer, arguments...);
        writer.Publish();
    }
    // A creation: the handle the client made for the object, then the arguments.
    template <class Handle, class... Arguments> void Create(Handle* handle, const Arguments&... arguments) const
    {
        if (unread) [[unlikely]]
        {
            ReleaseBulkArguments(arguments...);
            return;
        }
        writer.WriteFields(
            [&](auto& out)
            {
                out.WriteCommand(command);
                out.Write(handle);
                GfxOperationSignature<Operation>::Encode(out, arguments...);
            });
        GfxOperationSignature<Operation>::EncodeAfterFields(writer, arguments...);
        NoteHandOvers(arguments...);
        if (publish)
            writer.Publish();
    }
};

// The answer of an operation the caller waits for, when the render thread gives none: the list's failure
// value, or the empty one.
template <class Result, class... Value> Result GfxFailedAnswer(Value... value)
{
    if constexpr (!std::is_void_v<Result>)
        return Result{value...};
}

// The worker's side: the arguments read and passed to the real device, then the publication.
template <auto Operation> void DecodeGfxOperation(GfxCommandReader& reader, GfxDevice& device, bool publish)
{
    GfxOperationSignature<Operation>::Decode(reader, device, [](const auto&...) {});
    if (publish && !reader.Failed())
        reader.Publish();
}

// An operation's compact command (GfxCompactForm).
template <auto Operation> void DecodeGfxCompact(GfxCommandReader& reader, GfxDevice& device, bool publish)
{
    if (GfxCompactForm<Operation>::Perform(reader, device) && publish)
        reader.Publish();
}

// An operation the caller waits for: the answer's address (for one with a result), then the arguments. The
// worker stores the answer there; the caller replies once it returns true.
template <auto Operation> bool DecodeGfxReply(GfxCommandReader& reader, GfxDevice& device, bool publish)
{
    using Result = typename GfxOperationSignature<Operation>::Result;
    if constexpr (std::is_void_v<Result>)
        GfxOperationSignature<Operation>::Decode(reader, device, [](const auto&...) {});
    else
    {
        Result* answer = reader.Read<Result*>();
        if (reader.Failed())
            return false;
        GfxOperationSignature<Operation>::Decode(reader, device, [&](const Result& value) { *answer = value; });
    }
    if (reader.Failed())
        return false;
    if (publish)
        reader.Publish();
    return true;
}

template <auto Operation> void DecodeGfxCreation(GfxCommandReader& reader, GfxDevice& device, bool publish)
{
    auto* handle = reader.Read<typename GfxClientHandle<Operation>::Handle*>();
    if (reader.Failed())
        return;
    GfxOperationSignature<Operation>::Decode(reader, device, [&](auto real) { handle->real = real; });
    if (publish && !reader.Failed())
        reader.Publish();
}

// An end of a device object named by the client's handle alone: the worker performs it when the handle has
// its object (a compute program's end takes null as well), then frees the handle.
template <class Handle> constexpr bool kEndsWithoutObject = false;
template <> constexpr bool kEndsWithoutObject<ComputeProgramHandle> = true;
template <auto Operation> struct GfxEndedHandle;
template <class Object, void (GfxDevice::*Operation)(Object)> struct GfxEndedHandle<Operation>
{
    using Handle = typename GfxStreamCodec<std::remove_cvref_t<Object>>::Handle;
};
template <auto Operation> void DecodeGfxEnd(GfxCommandReader& reader, GfxDevice& device, bool publish)
{
    auto* handle = reader.Read<typename GfxEndedHandle<Operation>::Handle*>();
    if (reader.Failed())
        return;
    using Handle = typename GfxEndedHandle<Operation>::Handle;
    if (kEndsWithoutObject<Handle> || handle->real != nullptr)
        (device.*Operation)(handle->real);
    delete handle;
    if (publish)
        reader.Publish();
}

// The publish column of GfxDeviceOperations.def, for each side.
constexpr bool kClientPublishes_Publish = true;
constexpr bool kClientPublishes_ClientPublishes = true;
constexpr bool kClientPublishes_WorkerPublishes = false;
constexpr bool kClientPublishes_NoPublish = false;
constexpr bool kWorkerPublishes_Publish = true;
constexpr bool kWorkerPublishes_ClientPublishes = false;
constexpr bool kWorkerPublishes_WorkerPublishes = true;
constexpr bool kWorkerPublishes_NoPublish = false;
