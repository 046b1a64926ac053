#pragma once
#include <cstddef>
#include <utility>

#include "Runtime/GfxDevice/threaded/GfxValueCodecs.h"

// What a codec writes after the command's fields, what it reads there and what it refuses to send;
// nothing for most.
template <class Codec, class T> void WriteAfterFields(GfxCommandWriter& writer, const T& value)
{
    if constexpr (requires { Codec::WriteAfterFields(writer, value); })
        Codec::WriteAfterFields(writer, value);
}
template <class Codec, class T> void ReadAfterFields(GfxCommandReader& reader, T& value)
{
    if constexpr (requires { Codec::ReadAfterFields(reader, value); })
        Codec::ReadAfterFields(reader, value);
}
// What the worker looks up on the device it performs the command on; nothing for most.
template <class Codec, class T> void ResolveOnDevice(GfxDevice& device, T& value)
{
    if constexpr (requires { Codec::Resolve(device, value); })
        Codec::Resolve(device, value);
}
template <class Codec, class T> bool Refuses(const T& value)
{
    if constexpr (requires { Codec::Refuses(value); })
        return Codec::Refuses(value);
    else
        return false;
}

// What the worker holds of an argument until it calls the device: the value, or what its codec reads.
template <class Codec> using GfxDecodedBy = decltype(Codec::Read(std::declval<GfxCommandReader&>()));
template <class Codec> constexpr bool kReadsAfterFields = requires(GfxCommandReader& reader, GfxDecodedBy<Codec>& value)
{
    Codec::ReadAfterFields(reader, value);
};
template <class Codec> constexpr bool kIsRecordArrayCodec = requires
{
    Codec::kCountPlace;
};
template <class Codec, class T> constexpr bool kRefusesBy = requires(const T& value)
{
    Codec::Refuses(value);
};
// What the worker does once the device answered, such as writing a failure back where the caller sees it;
// nothing for most.
template <class Codec, class T, class Answer> void AfterCall(T& value, const Answer& answer)
{
    if constexpr (requires { Codec::AfterCall(value, answer); })
        Codec::AfterCall(value, answer);
}
// Whether the worker skips the call, as an object the command names is missing; never for most.
template <class Codec, class T> bool SkipsCall(const T& value)
{
    if constexpr (requires { Codec::SkipsCall(value); })
        return Codec::SkipsCall(value);
    else
        return false;
}

// How an argument of an operation travels: as its type does, unless the operation has a codec of its own
// for it (specialised below for the operation and the argument's position).
template <auto Operation, size_t Position, class T> struct GfxArgumentCodec : GfxStreamCodec<T>
{
};
