#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include "Platform/Pravix/Atomic.h"
#include "Platform/Pravix/ElementType.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/RecordArray.h"
#include "Platform/Pravix/StableList.h"

namespace pravix
{
class Class;
class Image;
struct Method;

// A type descriptor: an element-type code, the class it names and whether it is passed by reference.
struct Type
{
    int32_t kind = 0;
    bool byRef = false;
    Class* klass = nullptr;
};

// Builds the instance of an applied attribute, with the arguments given where it was applied, each time
// reflection asks for it. Its own small callable, not std::function: every script includes this header.
class AttributeFactory
{
public:
    template <class Make>
    AttributeFactory(Make make) // NOLINT(google-explicit-constructor): made from the lambda where applied
        : m_State(new Make(std::move(make))), m_Call(&Call<Make>), m_Copy(&Copy<Make>), m_Free(&Free<Make>)
    {
    }
    AttributeFactory(const AttributeFactory& other)
        : m_State(other.m_Copy(other.m_State)), m_Call(other.m_Call), m_Copy(other.m_Copy), m_Free(other.m_Free)
    {
    }
    AttributeFactory(AttributeFactory&& other) noexcept
        : m_State(std::exchange(other.m_State, nullptr)), m_Call(other.m_Call), m_Copy(other.m_Copy),
          m_Free(other.m_Free)
    {
    }
    AttributeFactory& operator=(AttributeFactory other) noexcept
    {
        std::swap(m_State, other.m_State);
        std::swap(m_Call, other.m_Call);
        std::swap(m_Copy, other.m_Copy);
        std::swap(m_Free, other.m_Free);
        return *this;
    }
    ~AttributeFactory()
    {
        if (m_State != nullptr)
            m_Free(m_State);
    }

    Object* operator()() const { return m_Call(m_State); }

private:
    template <class Make> static Object* Call(void* state) { return (*static_cast<Make*>(state))(); }
    template <class Make> static void* Copy(void* state) { return new Make(*static_cast<Make*>(state)); }
    template <class Make> static void Free(void* state) { delete static_cast<Make*>(state); }

    void* m_State;
    Object* (*m_Call)(void* state);
    void* (*m_Copy)(void* state);
    void (*m_Free)(void* state);
};

struct Field
{
    const char* name = nullptr;
    const Type* type = nullptr;
    Class* parent = nullptr;
    int32_t offset = 0; // from the object's start, header included; statics: 0
    uint32_t size = 0;
    uint32_t flags = 0;
    void* staticAddress = nullptr;
    RecordArray<Class*> attributes;
    RecordArray<AttributeFactory> attributeFactories;
};

// Calls the method with the argument pointer array: a value argument is the address of its value, a
// reference argument the reference itself. The result is boxed for value types, null for void.
using Invoker = Object* (*)(const Method& method, void* target, void** args);

struct Method
{
    const char* name = nullptr;
    Class* klass = nullptr;
    RecordArray<const Type*> parameters;
    // ParameterAttributes per parameter; none recorded means no marks.
    RecordArray<uint32_t> parameterMarks;
    const Type* returnType = nullptr;
    uint32_t flags = 0;
    Invoker invoker = nullptr;
    const void* function = nullptr; // the bound callable the invoker unpacks
    RecordArray<Class*> attributes;
    RecordArray<AttributeFactory> attributeFactories;
    const char* file = "";
    int line = 0;

    bool IsStatic() const { return (flags & kMethodStatic) != 0; }
    uint32_t ParameterMarks(size_t index) const { return index < parameterMarks.size() ? parameterMarks[index] : 0; }
};

struct InterfaceEntry
{
    Class* klass;
    void* (*cast)(Object* object);
};

// Held while any class record is filled. One lock for all records, not one each: two threads filling
// two records that name each other would each hold one and wait for the other's. Recursive, because a
// fill asks for the records its table names, and those may be filling on this thread already.
struct ClassFillGuard
{
    ClassFillGuard();
    ~ClassFillGuard();
    ClassFillGuard(const ClassFillGuard&) = delete;
    ClassFillGuard& operator=(const ClassFillGuard&) = delete;
};

// Room for a lock whose type only the records' source file names, so that this header, which every
// script includes, does not pull in the thread library's headers.
struct alignas(8) LockStorage
{
    unsigned char bytes[48];
};

// Fills a record made on first use exactly once, from any thread: a thread that asks while another
// fills waits for the whole record; the filling thread itself, asking again from inside the fill (a
// class naming itself, two classes naming each other), gets the record as it stands.
class ClassFillOnce
{
public:
    bool IsFilled() const { return m_State.load(MemoryOrder::acquire) == kFilled; }

    template <class Fill> void Run(Fill&& fill)
    {
        if (m_State.load(MemoryOrder::acquire) == kFilled)
            return;
        const ClassFillGuard lock;
        // Under the lock, a fill under way is this thread's own.
        if (m_State.load(MemoryOrder::relaxed) != kUnfilled)
            return;
        m_State.store(kFilling, MemoryOrder::relaxed);
        fill();
        m_State.store(kFilled, MemoryOrder::release);
    }

private:
    enum State : int32_t
    {
        kUnfilled,
        kFilling,
        kFilled
    };
    Atomic<int32_t> m_State{kUnfilled};
};

// Metadata of one managed class, filled once by the class's registration table and immutable after.
class Class
{
public:
    enum ConstructorState : int32_t
    {
        kNotRun,
        kRunning,
        kDone,
        kFailed
    };

    const char* name = "";
    const char* nameSpace = "";
    const char* fullName = "";
    Image* image = nullptr;
    Class* parent = nullptr;
    Class* declaringClass = nullptr;
    RecordArray<Class*> nestedClasses;
    RecordArray<Field> fields;
    StableList<Method> methods;
    RecordArray<InterfaceEntry> interfaces;
    RecordArray<Class*> attributes;
    RecordArray<AttributeFactory> attributeFactories;
    uint32_t flags = kTypePublic;
    bool valueType = false;
    bool isEnum = false;
    bool isInterface = false;
    bool isGeneric = false;
    bool isInflated = false;
    bool hasReferences = true; // false: instances and arrays of it hold no managed references
    bool hasFinalizer = false;
    Class* enumBase = nullptr;
    uint32_t instanceSize = 0;     // header included; for value types the boxed size
    uint32_t elementSize = 8;      // bytes one element takes in an array
    Class* elementClass = nullptr; // arrays: the element class
    uint32_t arrayElementSize = 0; // arrays: the element size their class records
    int32_t rank = 0;
    Class* genericDefinition = nullptr;   // inflated classes: their open definition
    RecordArray<Class*> genericArguments; // inflated classes: their type arguments
    int32_t genericArity = 0;             // open definitions: the number of type parameters
    Type type;
    Type byRefType;

    Object* (*createUninitialized)() = nullptr;
    void (*construct)(Object* object) = nullptr;
    void (*raise)(Object* exception) = nullptr; // throws the exception as its C++ type
    void (*classConstructor)() = nullptr;
    // Rank-1 array classes that C++ code uses as a typed array: builds that C++ object in an array's
    // storage, so an array made from its element class alone still has its typed dynamic type.
    Atomic<Object* (*)(void* storage)> constructTypedArray{nullptr};
    // Classes of C++ types: builds the Array of this element class in an array's storage. Arrays of a
    // class without one (made at run time) are built as the Array of its nearest base that has one.
    Object* (*constructArrayOfClass)(void* storage) = nullptr;
    // Value types with their own text, equality or hash: what their boxes' overrides call.
    String* (*boxedToString)(const void* value) = nullptr;
    bool (*boxedEquals)(const void* value, Object* other) = nullptr;
    int32_t (*boxedHashCode)(const void* value) = nullptr;

    bool IsSubclassOf(const Class* other) const; // itself, a base class or an implemented interface
    bool HasParent(const Class* other) const;    // itself or a base class
    bool IsAssignableFrom(const Class* other) const { return other != nullptr && other->IsSubclassOf(this); }
    const Field* FindField(const char* fieldName) const;
    const InterfaceEntry* FindInterface(const Class* interfaceClass) const;
    bool HasAttribute(const Class* attributeClass) const;

    static constexpr int32_t kMaxArrayRank = 32;
    // The array class of this element class and rank, one record per rank; null outside 1 to 32.
    Class* ArrayClass(int32_t arrayRank = 1);
    Object* SystemType();

    // Runs the static constructor the first time; a constructor that threw makes every later call
    // throw TypeInitializationException.
    void RunClassConstructor();

    static void SetObjectClass(Object* object, Class* klass) { object->m_Class = klass; }

    Class();
    ~Class();
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

private:
    Atomic<int32_t> m_ConstructorState{kNotRun};
    LockStorage m_ConstructorLock; // a recursive mutex
    Atomic<Class*> m_ArrayClasses[kMaxArrayRank] = {};
    Atomic<Object*> m_SystemType{nullptr};
};

// A loaded assembly: a name ("TessalyEngine.dll") and its classes.
class Image
{
public:
    explicit Image(const char* imageName);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    const char* GetName() const { return m_Name; }
    void AddClass(Class* klass);
    Class* FindClass(const char* nameSpace, const char* name) const;
    // A copy: classes filled on first use join the image while others read it.
    RecordArray<Class*> GetClasses() const;

private:
    const char* m_Name;
    mutable LockStorage m_Lock; // a mutex
    RecordArray<Class*> m_Classes;
};

// The open definition of a generic class ("List`1"), one record per name, found by name in its image.
Class* GenericTypeDefinition(const char* imageName, const char* nameSpace, const char* name, int32_t arity);
// Records an inflated class under its definition and type arguments.
void RegisterGenericInstance(Class* instance);
// The inflated class of the definition for these arguments. Generic code is compiled per type argument,
// so only instances the program uses exist; for reference-type arguments without their own instance,
// the instance over Object serves, as one compiled form serves all reference types. Null when none.
Class* FindGenericInstance(Class* definition, Class* const* arguments, size_t count);
// Every inflated class recorded so far; images list only definitions.
RecordArray<Class*> GenericInstances();

// True for every class record the runtime made: how a walk over the heap tells a managed object
// (whose second header word is its class) from other collected memory.
bool IsClassRecord(const void* record);

Image* FindOrCreateImage(const char* name);
Image* FindImage(const char* name);
// Every image in creation order.
RecordArray<Image*> LoadedImages();
Image* CorlibImage();
} // namespace pravix
