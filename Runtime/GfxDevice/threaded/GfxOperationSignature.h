#pragma once
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Runtime/GfxDevice/threaded/GfxHandOverLedger.h"
#include "Runtime/GfxDevice/threaded/GfxOperationCodecs.h"

// The facts of an operation's codecs, its parameter types in order with their positions.
template <auto Operation, class... Parameters, size_t... Positions>
constexpr int GfxArgumentsReadAfterFields(std::index_sequence<Positions...>)
{
    return (0 + ... + (kReadsAfterFields<GfxArgumentCodec<Operation, Positions, Parameters>> ? 1 : 0));
}
template <auto Operation, class... Parameters, size_t... Positions>
constexpr bool GfxArgumentsHaveRecordArrays(std::index_sequence<Positions...>)
{
    return (false || ... || kIsRecordArrayCodec<GfxArgumentCodec<Operation, Positions, Parameters>>);
}
template <auto Operation, class... Parameters, size_t... Positions>
constexpr bool GfxArgumentsMayBeRefused(std::index_sequence<Positions...>)
{
    return (false || ... || kRefusesBy<GfxArgumentCodec<Operation, Positions, Parameters>, Parameters>);
}

// The parameter types of an operation, from its member pointer.
template <auto Operation> struct GfxOperationSignature;
template <class Answer, class... Parameters, Answer (GfxDevice::*Operation)(Parameters...)>
struct GfxOperationSignature<Operation>
{
    using Positions = std::index_sequence_for<Parameters...>;
    template <size_t Position>
    using ParameterAt = std::remove_cvref_t<std::tuple_element_t<Position, std::tuple<Parameters...>>>;
    template <size_t Position> using CodecAt = GfxArgumentCodec<Operation, Position, ParameterAt<Position>>;
    static constexpr int kReadsAfterFieldsCount =
        GfxArgumentsReadAfterFields<Operation, std::remove_cvref_t<Parameters>...>(Positions{});
    // Reading a block after the fields may hand the ring's earlier bytes back to the client, so a second
    // argument's block would leave the first one's view behind.
    static_assert(kReadsAfterFieldsCount <= 1, "at most one of an operation's arguments may be read after its fields");
    static constexpr bool kHasRecordArrays =
        GfxArgumentsHaveRecordArrays<Operation, std::remove_cvref_t<Parameters>...>(Positions{});
    static constexpr bool kMayRefuse =
        kHasRecordArrays || GfxArgumentsMayBeRefused<Operation, std::remove_cvref_t<Parameters>...>(Positions{});
    // Records are read in place, and a block read after the fields may hand their bytes back to the client.
    static_assert(!kHasRecordArrays || kReadsAfterFieldsCount == 0,
                  "an operation with an array of records reads nothing after its fields");
    using Result = Answer;
    // Where the count of the array at Position is among the arguments.
    template <size_t Position>
    static constexpr size_t kCountAt =
        CodecAt<Position>::kCountPlace == GfxCountPlace::Before ? Position - 1 : Position + 1;
    template <size_t Position> static constexpr bool CountsArray()
    {
        static_assert(kCountAt<Position> < sizeof...(Parameters) && std::is_integral_v<ParameterAt<kCountAt<Position>>>,
                      "an array of records has an integer count beside it");
        return true;
    }

    template <class Out> static void Encode(Out& writer, const std::remove_cvref_t<Parameters>&... arguments)
    {
        const auto values = std::forward_as_tuple(arguments...);
        [&]<size_t... P>(std::index_sequence<P...>)
        {
            (CodecAt<P>::Write(writer, std::get<P>(values)), ...);
        }
        (Positions{});
        if constexpr (kHasRecordArrays)
            EncodeRecords(writer, values, Positions{});
    }
    template <class Out, class Arguments, size_t... P>
    static void EncodeRecords(Out& writer, const Arguments& arguments, std::index_sequence<P...>)
    {
        (
            [&]
            {
                if constexpr (kIsRecordArrayCodec<CodecAt<P>>)
                {
                    static_assert(CountsArray<P>());
                    CodecAt<P>::WriteRecords(writer, std::get<P>(arguments), std::get<kCountAt<P>>(arguments));
                }
            }(),
            ...);
    }
    // What the lists take of the command together: a command is reserved in one piece, so several lists
    // that each fit may still not fit side by side.
    template <class Arguments, size_t... P>
    static uint64_t RecordBytes(const Arguments& arguments, std::index_sequence<P...>)
    {
        return (uint64_t{0} + ... + [&]() -> uint64_t
                {
                    if constexpr (kIsRecordArrayCodec<CodecAt<P>>)
                        return CodecAt<P>::InlineBytes(std::get<P>(arguments), std::get<kCountAt<P>>(arguments));
                    else
                        return 0;
                }());
    }
    template <class Arguments, size_t... P>
    static bool RecordsRefused(const Arguments& arguments, std::index_sequence<P...>)
    {
        return (
            [&]
            {
                if constexpr (kIsRecordArrayCodec<CodecAt<P>>)
                    return CodecAt<P>::RefusesRecords(std::get<P>(arguments), std::get<kCountAt<P>>(arguments));
                else
                    return false;
            }() ||
            ...);
    }
    // Each argument's bytes after the fields follow in the order of the arguments.
    static void EncodeAfterFields(GfxCommandWriter& writer, const std::remove_cvref_t<Parameters>&... arguments)
    {
        const auto values = std::forward_as_tuple(arguments...);
        [&]<size_t... P>(std::index_sequence<P...>)
        {
            (WriteAfterFields<CodecAt<P>>(writer, std::get<P>(values)), ...);
        }
        (Positions{});
    }
    // What the stream cannot carry of the arguments, or null.
    static const char* Refusal(const std::remove_cvref_t<Parameters>&... arguments)
    {
        const auto values = std::forward_as_tuple(arguments...);
        if constexpr (kHasRecordArrays)
            if (RecordsRefused(values, Positions{}))
                return "a list without its records, of a negative count or of 4 GiB or more";
        const bool refused = [&]<size_t... P>(std::index_sequence<P...>)
        {
            return (false || ... || Refuses<CodecAt<P>>(std::get<P>(values)));
        }
        (Positions{});
        return refused ? "4 GiB or more" : nullptr;
    }
    static bool Refused(const std::remove_cvref_t<Parameters>&... arguments)
    {
        return Refusal(arguments...) != nullptr;
    }
    // What this stream cannot carry in one piece of the arguments, or null. A capture grows to hold any
    // command; the ring holds one of up to half its size, and a longer one would be cut short there and
    // stop the render thread.
    static const char* StreamRefusal(const GfxCommandWriter& writer,
                                     const std::remove_cvref_t<Parameters>&... arguments)
    {
        if constexpr (kHasRecordArrays)
            if (!writer.Capturing() &&
                RecordBytes(std::forward_as_tuple(arguments...), Positions{}) > writer.Stream().GetMaxChunkSize())
                return "data that does not fit the command ring";
        return nullptr;
    }
    // A command cut short is not performed: the worker stops at it. take gets what the device answers.
    template <class Take> static void Decode(GfxCommandReader& reader, GfxDevice& device, const Take& take)
    {
        [&]<size_t... P>(std::index_sequence<P...>)
        {
            DecodeAt<P...>(reader, device, take);
        }
        (Positions{});
    }
    template <size_t... P, class Take>
    static void DecodeAt(GfxCommandReader& reader, GfxDevice& device, const Take& take)
    {
        // Braces read the arguments in order.
        std::tuple<GfxDecodedBy<CodecAt<P>>...> arguments{CodecAt<P>::Read(reader)...};
        if constexpr (kHasRecordArrays)
            (
                [&]
                {
                    if constexpr (kIsRecordArrayCodec<CodecAt<P>>)
                        std::get<P>(arguments) =
                            CodecAt<P>::ReadRecords(reader, std::get<kCountAt<P>>(arguments), std::get<P>(arguments));
                }(),
                ...);
        (ReadAfterFields<CodecAt<P>>(reader, std::get<P>(arguments)), ...);
        if (reader.Failed()) [[unlikely]]
        {
            // A command cut short reaches no device: the bytes handed over with it are released here.
            std::apply([](const auto&... values) { ReleaseBulkArguments(values...); }, arguments);
            return;
        }
        (ResolveOnDevice<CodecAt<P>>(device, std::get<P>(arguments)), ...);
        if ((false || ... || SkipsCall<CodecAt<P>>(std::get<P>(arguments)))) [[unlikely]]
        {
            std::apply([](const auto&... values) { ReleaseBulkArguments(values...); }, arguments);
            return;
        }
        const auto perform = [&](auto&... values) { return (device.*kPerformedAs<Operation>)(values...); };
        if constexpr (std::is_void_v<Result>)
            std::apply(perform, arguments);
        else
        {
            const Result answer = std::apply(perform, arguments);
            (AfterCall<CodecAt<P>>(std::get<P>(arguments), answer), ...);
            take(answer);
        }
        if constexpr (kReadsAfterFieldsCount > 0)
            reader.DropStreamedCopy();
    }
};

// The error of an operation whose arguments the stream cannot carry, saying what it cannot; nothing is sent.
void ReportRefusedGfxOperation(const char* name, const char* refusal);

// Whether an operation takes bulk data, whose release the device owes the caller.
template <auto Operation> constexpr bool kTakesBulkData = false;
template <class Answer, class... Parameters, Answer (GfxDevice::*Operation)(Parameters...)>
constexpr bool kTakesBulkData<Operation> = (std::is_same_v<std::remove_cvref_t<Parameters>, GfxBulkData> || ...);

// The client's count of the bulk data it hands over by address.
inline void NoteHandOver(GfxHandOverLedger& ledger, const GfxBulkData& data)
{
    if (data.release != nullptr)
        ledger.Sent(data);
}
template <class T> constexpr void NoteHandOver(GfxHandOverLedger&, const T&) {}

// How an encoder's fields hold an argument: a small plain value as a copy, which the compiler keeps in a
// register unless the command must go field by field, anything else by reference.
template <class T>
using GfxCaptured = std::conditional_t<sizeof(T) <= 16 && std::is_trivially_copyable_v<T> && !std::is_array_v<T>, T,
                                       std::reference_wrapper<const T>>;
