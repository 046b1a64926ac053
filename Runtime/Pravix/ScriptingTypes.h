#pragma once
#include <cstdint>

// Opaque handles of the managed runtime, as the engine holds them. Only the adapter looks inside.
namespace pravix
{
class Class;
class Image;
class Object;
class Thread;
struct Field;
struct Method;
struct Type;
struct AppDomain;
class LivenessState;
} // namespace pravix

using ManagedClassHandle = pravix::Class*;
using ManagedImageHandle = pravix::Image*;
using ManagedFieldHandle = const pravix::Field*;
using ManagedTypeHandle = const pravix::Type*;
using ManagedDomainHandle = pravix::AppDomain*;
using ManagedThreadHandle = pravix::Thread*;
using ManagedObjectPtr = pravix::Object*;
using ManagedLivenessState = pravix::LivenessState*;

// A method and whether it is an instance method. The flag is filled only by lookups that filter on
// static, instance or parameter count; every other lookup leaves it 0.
struct ManagedMethodHandle
{
    const pravix::Method* method = nullptr;
    uint8_t isInstance = 0;

    explicit operator bool() const { return method != nullptr; }
    bool operator==(const ManagedMethodHandle& other) const { return method == other.method; }
};

// Valid handles are the runtime's 32-bit values, zero-extended; all bits set is the invalid handle.
using ManagedGCHandle = uint64_t;
constexpr ManagedGCHandle kInvalidManagedGCHandle = ~uint64_t(0);
