#pragma once
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/ClassTraits.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/Thread.h"

// How a managed class is written:
//
//   // Unit.h
//   class Unit : public pravix::Object, public IDamageable
//   {
//       PRAVIX_OBJECT(Unit, pravix::Object)
//   public:
//       Unit() = default;
//       PRAVIX_MESSAGE(void, Awake);
//       PRAVIX_VIRTUAL_MESSAGE(int32_t, Speak, int32_t times);
//       PRAVIX_GETTER(int32_t, health, GetHealth) const { return health; }
//       PRAVIX_FIELD(health, pravix::kFieldPublic, int32_t) = 0;
//
//   private:
//       PRAVIX_FIELD_AS(m_Title, "title", pravix::kFieldPrivate, pravix::Ref<pravix::String>);
//   };
//
//   // Unit.cpp (at global scope)
//   PRAVIX_DEFINE_CLASS(Game::Unit, pravix::Object, "Game.dll", "Game", "Unit")
//   {
//       c.Implements<Game::IDamageable>();
//   }
//
// A method called by its name is declared with its entry, in one of these forms:
//   PRAVIX_MESSAGE          an instance method under its own name
//   PRAVIX_STATIC_MESSAGE   a static one
//   PRAVIX_VIRTUAL_MESSAGE  a virtual one (an interface's slot, or an override that dispatch must find)
//   PRAVIX_MESSAGE_FLAGS    one with method flags of its own, first (pravix::kMethodPrivate)
//   PRAVIX_GETTER           a property's getter, entered as "get_" and the property's name
//   PRAVIX_SETTER           a property's setter, entered as "set_" and the property's name
//   PRAVIX_VIRTUAL_GETTER   a virtual getter
//
// The class's reflection: its declared fields in declaration order, then its declared messages, then what
// its table adds (interfaces, attributes, flags, the methods no message names, and the fields no
// declaration can hold: statics, and members a generic class's table describes for every instantiation).

namespace pravix
{
template <class T> class ClassBuilder;

// Where a method was registered, for managed stack traces. The compiler's builtins, unlike
// std::source_location, are there in every compiler the project builds with, the fuzzing clang included.
struct SourceLocation
{
    const char* file;
    int line;
    static constexpr SourceLocation Current(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return {file, line};
    }
};

// Counts the methods a class declares with PRAVIX_MESSAGE: each declaration adds an overload for the next
// index, and a call with the highest index picks the overload of the last one declared so far.
inline constexpr int kMaxMessagesPerClass = 64;
template <int N> struct MessageIndex : MessageIndex<N - 1>
{
    static constexpr int value = N;
};
template <> struct MessageIndex<0>
{
    static constexpr int value = 0;
};

// Counts the fields a class declares with PRAVIX_FIELD, as MessageIndex counts its messages. The bound is
// only the depth of the counting chain: nothing stored depends on it.
inline constexpr int kMaxFieldsPerClass = 128;
template <int N> struct FieldIndex : FieldIndex<N - 1>
{
    static constexpr int value = N;
};
template <> struct FieldIndex<0>
{
    static constexpr int value = 0;
};

// What a library checks of the declarations of its classes when their tables are filled: a partial
// specialisation (a friend of every managed class) whose Verify() fails to compile on a fault.
template <class T> struct DeclarationCheck
{
    static constexpr void Verify() {}
};

// The owner of a member function; only for pointers to member functions.
template <class M> struct MemberOwnerOf;
template <class C, class R, class... A> struct MemberOwnerOf<R (C::*)(A...)>
{
    using Type = C;
};
template <class C, class R, class... A> struct MemberOwnerOf<R (C::*)(A...) const>
{
    using Type = C;
};

// Each managed class specialises this with its registration table.
template <class T> void DescribeClass(ClassBuilder<T>& c);

Class* CorlibValueTypeClass();
Class* CorlibEnumClass();
void InitializeClassRecord(Class& klass, const char* imageName, const char* nameSpace, const char* name);
void AddClassToImage(Class& klass);
void ZeroRegisteredFields(Object* object);
// An uninitialized object of the class: the given creator constructs it with NoInitTag.
void FinishUninitialized(Object* object, Class* klass);

namespace invokedetail
{
template <class U> U* ObjectAs(void* pointer)
{
    Object* object = static_cast<Object*>(pointer);
    if constexpr (std::is_base_of_v<Object, U>)
        return static_cast<U*>(object);
    else
        return dynamic_cast<U*>(object);
}

template <class U> Object* ToObject(U* pointer)
{
    if constexpr (std::is_base_of_v<Object, U>)
        return static_cast<Object*>(pointer);
    else
        return pointer == nullptr ? nullptr : dynamic_cast<Object*>(pointer);
}

template <class C> C* TargetAs(void* target)
{
    if constexpr (kIsManagedReference<C>)
        return ObjectAs<C>(target);
    else
        return static_cast<C*>(target);
}

template <class A> decltype(auto) ArgAs(void* argument)
{
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_lvalue_reference_v<A>)
        return *static_cast<std::remove_reference_t<A>*>(argument);
    else if constexpr (IsRef<D>::value)
        return D(ObjectAs<typename D::ElementType>(argument));
    else if constexpr (std::is_pointer_v<D> && kIsManagedReference<std::remove_pointer_t<D>>)
        return ObjectAs<std::remove_pointer_t<D>>(argument);
    else
        return D(*static_cast<D*>(argument));
}

template <class R> Object* ResultToObject(R&& result)
{
    using D = std::remove_cvref_t<R>;
    if constexpr (IsRef<D>::value)
        return ToObject(result.Get());
    else if constexpr (std::is_pointer_v<D> && kIsManagedReference<std::remove_pointer_t<D>>)
        return ToObject(result);
    else
        return Box(ClassOf<D>(), &result);
}

template <class R, class... A, class F, size_t... I>
Object* CallUnpacked(F&& function, void** args, std::index_sequence<I...>)
{
    (void)args;
    if constexpr (std::is_void_v<R>)
    {
        function(ArgAs<A>(args[I])...);
        return nullptr;
    }
    else
    {
        return ResultToObject<R>(function(ArgAs<A>(args[I])...));
    }
}

template <class T, class Fn, class R, class... A> Object* InvokeMember(const Method& method, void* target, void** args)
{
    const Fn& function = *static_cast<const Fn*>(method.function);
    FrameScope frame(method);
    T* self = TargetAs<T>(target);
    if (self == nullptr)
        ThrowNullReference();
    return CallUnpacked<R, A...>([&](auto&&... a) -> R { return (self->*function)(std::forward<decltype(a)>(a)...); },
                                 args, std::index_sequence_for<A...>());
}

template <class R, class... A> Object* InvokeStatic(const Method& method, void*, void** args)
{
    auto function = reinterpret_cast<R (*)(A...)>(const_cast<void*>(method.function));
    FrameScope frame(method);
    return CallUnpacked<R, A...>(function, args, std::index_sequence_for<A...>());
}

Object* InvokeConstructor(const Method& method, void* target, void** args);

// Runs a constructor with parameters over an object created without one; the class word survives.
template <class T, class... A, size_t... I>
void ConstructUnpacked(Object* object, void** args, std::index_sequence<I...>)
{
    (void)args;
    Class* self = object->GetClass();
    new (static_cast<T*>(object)) T(ArgAs<A>(args[I])...);
    Class::SetObjectClass(object, self);
}

template <class T, class... A> Object* InvokeConstructorWith(const Method& method, void* target, void** args)
{
    FrameScope frame(method);
    if (target == nullptr)
        ThrowNullReference();
    ConstructUnpacked<T, A...>(static_cast<Object*>(target), args, std::index_sequence_for<A...>());
    return nullptr;
}

template <class V> V AttributeArgument(V value)
{
    return value;
}
inline String* AttributeArgument(const char* text)
{
    return String::FromUTF8(text);
}
} // namespace invokedetail

template <class T> class ClassBuilder
{
public:
    explicit ClassBuilder(Class& klass) : m_Class(klass) {}

    Class& Record() { return m_Class; }

    template <class F, class C> ClassBuilder& Field(const char* name, F C::*member, uint32_t flags = kFieldPublic)
    {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        alignas(T) static unsigned char storage[sizeof(T)];
        const T* probe = reinterpret_cast<const T*>(storage);
        const auto* address = reinterpret_cast<const unsigned char*>(&(static_cast<const C*>(probe)->*member));
        pravix::Field field;
        field.name = name;
        field.type = TypeOf<F>();
        field.parent = &m_Class;
        field.offset = static_cast<int32_t>(address - storage) + (m_Class.valueType ? 16 : 0);
        field.size = sizeof(F);
        field.flags = flags;
        m_Class.fields.push_back(field);
        m_Last = kLastField;
        return *this;
    }

    template <class F> ClassBuilder& StaticField(const char* name, F* address, uint32_t flags = kFieldPublic)
    {
        pravix::Field field;
        field.name = name;
        field.type = TypeOf<F>();
        field.parent = &m_Class;
        field.size = sizeof(F);
        field.flags = flags | kFieldStatic;
        field.staticAddress = address;
        m_Class.fields.push_back(field);
        m_Last = kLastField;
        return *this;
    }

    template <class C, class R, class... A>
    ClassBuilder& Method(const char* name, R (C::*function)(A...), uint32_t flags = 0,
                         SourceLocation location = SourceLocation::Current())
    {
        using Fn = R (C::*)(A...);
        return AddMethod<R, A...>(name, &invokedetail::InvokeMember<T, Fn, R, A...>, new Fn(function), flags, location);
    }

    template <class C, class R, class... A>
    ClassBuilder& Method(const char* name, R (C::*function)(A...) const, uint32_t flags = 0,
                         SourceLocation location = SourceLocation::Current())
    {
        using Fn = R (C::*)(A...) const;
        return AddMethod<R, A...>(name, &invokedetail::InvokeMember<T, Fn, R, A...>, new Fn(function), flags, location);
    }

    template <class R, class... A>
    ClassBuilder& Method(const char* name, R (*function)(A...), uint32_t flags = 0,
                         SourceLocation location = SourceLocation::Current())
    {
        return AddMethod<R, A...>(name, &invokedetail::InvokeStatic<R, A...>, reinterpret_cast<const void*>(function),
                                  flags | kMethodStatic, location);
    }

    // Marks a parameter of the method registered last as an input or output parameter.
    ClassBuilder& ParameterMarks(size_t index, uint32_t marks)
    {
        pravix::Method& method = m_Class.methods.back();
        if (index >= method.parameters.size())
            RaiseException("System", "ArgumentOutOfRangeException", "The method has no parameter at this index.");
        if (method.parameterMarks.size() < method.parameters.size())
            method.parameterMarks.resize(method.parameters.size(), 0);
        method.parameterMarks[index] = marks;
        return *this;
    }

    template <class I> ClassBuilder& Implements()
    {
        static_assert(std::is_base_of_v<I, T>);
        m_Class.interfaces.push_back(
            {ClassOf<I>(), [](Object* object) -> void* { return static_cast<I*>(invokedetail::TargetAs<T>(object)); }});
        return *this;
    }

    // Applies an attribute to the member registered last, or to the class before any member. Reflection
    // builds its instance with these arguments (a C string becomes a managed string).
    template <class A, class... Args> ClassBuilder& Attribute(Args... args)
    {
        Class* attribute = ClassOf<A>();
        AttributeFactory factory = [args...]() -> Object*
        { return NewObject<A>(invokedetail::AttributeArgument(args)...); };
        if (m_Last == kLastField)
        {
            m_Class.fields.back().attributes.push_back(attribute);
            m_Class.fields.back().attributeFactories.push_back(std::move(factory));
        }
        else if (m_Last == kLastMethod)
        {
            m_Class.methods.back().attributes.push_back(attribute);
            m_Class.methods.back().attributeFactories.push_back(std::move(factory));
        }
        else
        {
            m_Class.attributes.push_back(attribute);
            m_Class.attributeFactories.push_back(std::move(factory));
        }
        return *this;
    }

    // A constructor with parameters, which reflection finds and invokes; the parameterless one is
    // registered with the class.
    template <class... A> ClassBuilder& Constructor(SourceLocation location = SourceLocation::Current())
    {
        static_assert(std::is_constructible_v<T, A...>);
        AddMethod<void, A...>(".ctor", &invokedetail::InvokeConstructorWith<T, A...>, nullptr, kMethodConstructor,
                              location);
        return *this;
    }

    template <class Outer> ClassBuilder& DeclaringClass()
    {
        m_Class.declaringClass = ClassOf<Outer>();
        m_Class.declaringClass->nestedClasses.push_back(&m_Class);
        m_Class.flags = (m_Class.flags & ~kTypePublic) | kTypeNestedPublic;
        return *this;
    }

    ClassBuilder& StaticConstructor(void (*function)())
    {
        m_Class.classConstructor = function;
        return *this;
    }

    ClassBuilder& Flags(uint32_t flags)
    {
        m_Class.flags |= flags;
        return *this;
    }

    ClassBuilder& Generic(bool inflated)
    {
        m_Class.isGeneric = true;
        m_Class.isInflated = inflated;
        return *this;
    }

    // This class is the instance of its generic definition (same image, namespace and name) over the
    // type arguments, which reflection can instantiate.
    template <class... Args> ClassBuilder& GenericInstanceOf()
    {
        Generic(true);
        m_Class.genericDefinition =
            GenericTypeDefinition(m_Class.image->GetName(), m_Class.nameSpace, m_Class.name, sizeof...(Args));
        m_Class.genericArguments = {ClassOf<Args>()...};
        return *this;
    }

    // The fields the class declared with PRAVIX_FIELD, in declaration order; a class without its own
    // declarations (an interface, a class whose managed declaration is its base's) has none.
    void DeclaredFields()
    {
        if constexpr (requires { requires std::is_same_v<typename T::ManagedSelf, T>; })
        {
            constexpr int count = decltype(T::PravixFieldCount(FieldIndex<kMaxFieldsPerClass>()))::value;
            static_assert(count < kMaxFieldsPerClass, "a class declares more fields than kMaxFieldsPerClass");
            if constexpr (count > 0)
                [this]<int... I>(std::integer_sequence<int, I...>)
                {
                    (T::PravixDescribeField(FieldIndex<I + 1>(), *this), ...);
                }
            (std::make_integer_sequence<int, count>());
            m_Last = kLastNone;
        }
    }

    // The methods the class declared with PRAVIX_MESSAGE, in declaration order.
    void DeclaredMessages()
    {
        constexpr int count = decltype(T::PravixMessageCount(MessageIndex<kMaxMessagesPerClass>()))::value;
        static_assert(count < kMaxMessagesPerClass, "a class declares more messages than kMaxMessagesPerClass");
        if constexpr (count > 0)
            [this]<int... I>(std::integer_sequence<int, I...>)
            {
                (T::PravixDescribeMessage(MessageIndex<I + 1>(), *this), ...);
            }
        (std::make_integer_sequence<int, count>());
        // The table's own entries follow; an attribute before its first member is the class's, not the last
        // message's.
        m_Last = kLastNone;
    }

private:
    enum LastKind
    {
        kLastNone,
        kLastField,
        kLastMethod
    };

    template <class R, class... A>
    ClassBuilder& AddMethod(const char* name, Invoker invoker, const void* function, uint32_t flags,
                            const SourceLocation& location)
    {
        pravix::Method& method = m_Class.methods.emplace_back();
        method.name = name;
        method.klass = &m_Class;
        (method.parameters.push_back(TypeOf<A>()), ...);
        method.returnType = TypeOf<R>();
        method.flags = flags | (m_Class.isInterface ? kMethodVirtual | kMethodAbstract : 0);
        method.invoker = invoker;
        method.function = function;
        method.file = location.file;
        method.line = location.line;
        m_Last = kLastMethod;
        return *this;
    }

    Class& m_Class;
    LastKind m_Last = kLastNone;
};

template <class T, class Base>
void FillClass(Class& klass, const char* imageName, const char* nameSpace, const char* name)
{
    InitializeClassRecord(klass, imageName, nameSpace, name);
    if constexpr (std::is_base_of_v<Interface, T> && !std::is_base_of_v<Object, T>)
    {
        klass.isInterface = true;
        klass.flags |= kTypeInterface | kTypeAbstract;
        klass.constructArrayOfClass = &Array<Ref<T>>::ConstructIn;
    }
    else if constexpr (std::is_base_of_v<Object, T>)
    {
        if constexpr (!std::is_void_v<Base>)
            klass.parent = ClassOf<Base>();
        klass.instanceSize = sizeof(T);
        klass.constructArrayOfClass = &Array<Ref<T>>::ConstructIn;
        if constexpr (std::is_abstract_v<T>)
        {
            klass.flags |= kTypeAbstract;
        }
        else
        {
            if constexpr (std::is_constructible_v<T, NoInitTag>)
                klass.createUninitialized = []() -> Object*
                {
                    Class* self = T::StaticClass();
                    void* memory = self->hasReferences ? AllocateManaged(sizeof(T)) : AllocateManagedAtomic(sizeof(T));
                    T* object = new (memory) T(kNoInit);
                    FinishUninitialized(object, self);
                    return object;
                };
            if constexpr (std::is_default_constructible_v<T>)
            {
                klass.construct = [](Object* object)
                {
                    Class* self = object->GetClass();
                    new (static_cast<T*>(object)) T;
                    Class::SetObjectClass(object, self);
                };
                Method& ctor = klass.methods.emplace_back();
                ctor.name = ".ctor";
                ctor.klass = &klass;
                ctor.returnType = &ClassOf<void>()->type;
                ctor.flags = kMethodConstructor;
                ctor.invoker = &invokedetail::InvokeConstructor;
            }
        }
        if constexpr (std::is_base_of_v<Exception, T>)
            klass.raise = [](Object* exception) { throw static_cast<T*>(exception); };
        klass.hasFinalizer = !std::is_same_v<decltype(&T::Finalize), void (Object::*)()>;
    }
    else
    {
        static_assert(std::is_standard_layout_v<T>, "value types shared with native code keep a plain layout");
        klass.valueType = true;
        klass.parent = CorlibValueTypeClass();
        klass.flags |= kTypeSealed;
        klass.type.kind = kElementValueType;
        klass.byRefType.kind = kElementValueType;
        klass.instanceSize = 16 + sizeof(T);
        klass.elementSize = sizeof(T);
        klass.constructArrayOfClass = &Array<T>::ConstructIn;
        if constexpr (requires(const T& value) { value.ToString(); })
            klass.boxedToString = [](const void* value) -> String* { return static_cast<const T*>(value)->ToString(); };
        if constexpr (requires(const T& value, Object* other) { value.EqualsObject(other); })
            klass.boxedEquals = [](const void* value, Object* other) -> bool
            { return static_cast<const T*>(value)->EqualsObject(other); };
        if constexpr (requires(const T& value) { value.GetHashCode(); })
            klass.boxedHashCode = [](const void* value) -> int32_t
            { return static_cast<const T*>(value)->GetHashCode(); };
    }
    ClassBuilder<T> builder(klass);
    builder.DeclaredFields();
    if constexpr (requires {
                      requires std::is_same_v<typename T::ManagedSelf, T>;
                      T::PravixMessageCount(MessageIndex<0>());
                  })
    {
        DeclarationCheck<T>::Verify();
        builder.DeclaredMessages();
    }
    // Generic classes describe every instantiation with a static member; other classes specialise
    // DescribeClass.
    if constexpr (requires { T::Describe(builder); })
        T::Describe(builder);
    else
        DescribeClass<T>(builder);
    // Recorded once whole: other threads find instances through the registry without the fill lock.
    if (klass.genericDefinition != nullptr)
        RegisterGenericInstance(&klass);
    AddClassToImage(klass);
}

// The class record of T, filled on first use: during static initialisation for registered classes, on
// any thread for instantiations of class templates. A class that names itself in its own table (a field
// of its own type) gets the record being filled. Records are never destroyed: objects, and the
// finalizer thread, may use them until the process ends.
template <class T, class Base>
[[gnu::noinline]] Class* FillClassOnFirstUse(Atomic<Class*>& filled, const char* imageName, const char* nameSpace,
                                             const char* name)
{
    static Class& klass = *new Class;
    static ClassFillOnce once;
    once.Run([&] { FillClass<T, Base>(klass, imageName, nameSpace, name); });
    // Not while this thread's own fill is under way: others must still wait for the whole record.
    if (once.IsFilled())
        filled.store(&klass, MemoryOrder::release);
    return &klass;
}

// Every managed allocation asks for its class: once the record is filled that is one load.
template <class T, class Base> Class* EnsureClass(const char* imageName, const char* nameSpace, const char* name)
{
    static constinit Atomic<Class*> filled{nullptr};
    if (Class* klass = filled.load(MemoryOrder::acquire)) [[likely]]
        return klass;
    return FillClassOnFirstUse<T, Base>(filled, imageName, nameSpace, name);
}

// The registration table of an enum: its named literal values, in declaration order.
template <class E> class EnumBuilder
{
public:
    explicit EnumBuilder(Class& klass) : m_Class(klass) {}

    EnumBuilder& Literal(const char* name, E value)
    {
        pravix::Field field;
        field.name = name;
        field.type = &m_Class.type;
        field.parent = &m_Class;
        field.size = sizeof(E);
        field.flags = kFieldPublic | kFieldStatic | kFieldLiteral | kFieldHasDefault;
        // Literal values are class metadata: they live as long as the class record.
        field.staticAddress = new E(value);
        m_Class.fields.push_back(field);
        return *this;
    }

private:
    Class& m_Class;
};

template <class E> void DescribeEnum(EnumBuilder<E>& c);

template <class E> Class* EnsureEnumClass(const char* imageName, const char* nameSpace, const char* name)
{
    static Class& klass = *new Class;
    static ClassFillOnce once;
    once.Run(
        [&]
        {
            InitializeClassRecord(klass, imageName, nameSpace, name);
            klass.valueType = true;
            klass.isEnum = true;
            klass.hasReferences = false;
            klass.parent = CorlibEnumClass();
            klass.enumBase = ClassOf<std::underlying_type_t<E>>();
            klass.flags |= kTypeSealed;
            klass.type.kind = kElementValueType;
            klass.byRefType.kind = kElementValueType;
            klass.instanceSize = 16 + sizeof(E);
            klass.elementSize = sizeof(E);
            klass.constructArrayOfClass = &Array<E>::ConstructIn;
            // The one instance field of an enum holds its value, right after the box header.
            pravix::Field value;
            value.name = "value__";
            value.type = &klass.enumBase->type;
            value.parent = &klass;
            value.offset = 16;
            value.size = sizeof(E);
            value.flags = kFieldPublic | kFieldSpecialName | kFieldRTSpecialName;
            klass.fields.push_back(value);
            EnumBuilder<E> builder(klass);
            DescribeEnum<E>(builder);
            AddClassToImage(klass);
        });
    return &klass;
}

struct ClassRegistration
{
    explicit ClassRegistration(Class* (*get)()) { get(); }
};
} // namespace pravix

#define PRAVIX_CONCAT_INNER(a, b) a##b
#define PRAVIX_CONCAT(a, b) PRAVIX_CONCAT_INNER(a, b)

// Inside a managed reference type or interface declaration.
#define PRAVIX_OBJECT(Type, Base) PRAVIX_OBJECT_THROUGH(Type, Base, Base)

// The same for a class whose C++ base is a class template that shares code between classes of one managed
// base but is no managed class of its own: Base is the managed base, Direct the template (its injected name
// serves), which passes the no-init tag on. The class's managed parent, and its arrays' C++ bases, skip it:
//   class Walker : public Stepping<Walker, float> { PRAVIX_OBJECT_THROUGH(Walker, Mover, Stepping) … };
#define PRAVIX_OBJECT_THROUGH(Type, Base, Direct)                                                                      \
public:                                                                                                                \
    using ManagedBase = Base;                                                                                          \
    using ManagedSelf = Type;                                                                                          \
    explicit Type(::pravix::NoInitTag tag) : Direct(tag) {}                                                            \
    static ::pravix::Class* StaticClass();                                                                             \
    static auto PravixMessageCount(::pravix::MessageIndex<0>)->::pravix::MessageIndex<0>;                              \
    static auto PravixFieldCount(::pravix::FieldIndex<0>)->::pravix::FieldIndex<0>;                                    \
    template <class> friend class ::pravix::ClassBuilder;                                                              \
    template <class> friend struct ::pravix::DeclarationCheck;                                                         \
                                                                                                                       \
private:

// Declares a method that is called by its name (an engine message such as Awake or OnCollisionEnter, a
// coroutine started by name, a message sent by SendMessage) and adds it to the class's table, so that no
// such method can miss its entry. Followed by the declaration's end:
//   PRAVIX_MESSAGE(void, Awake);
//   PRAVIX_MESSAGE(void, OnCollisionEnter, TessalyEngine::Collision* collision) { … }
// The other forms (see the head comment), each followed by the declaration's end as well:
//   PRAVIX_STATIC_MESSAGE(void, FireOnPreCull, Camera* camera);
//   PRAVIX_VIRTUAL_MESSAGE(void, HandleDrag, PointerEventRecord* record) override;
//   PRAVIX_MESSAGE_FLAGS(pravix::kMethodPrivate, void, Visit);
//   PRAVIX_GETTER(float, minWidth, GetMinWidth) const;
//   PRAVIX_SETTER(name, SetName, pravix::String* value);
//   PRAVIX_VIRTUAL_GETTER(bool, keepWaiting, KeepWaiting) override;
// A class's methods of one name keep their order in the table, so the first of them still wins a lookup
// by name: an overload, or an entry under a second name, stays in the table.
#define PRAVIX_MESSAGE_NAMED(Flags, Result, Name, managedName, ...)                                                    \
    using PravixMessageIndex##Name = ::pravix::MessageIndex<                                                           \
        decltype(PravixMessageCount(::pravix::MessageIndex<::pravix::kMaxMessagesPerClass>()))::value + 1>;            \
    static auto PravixMessageCount(PravixMessageIndex##Name)->PravixMessageIndex##Name;                                \
    static ManagedSelf* PravixMessageOwner##Name();                                                                    \
    template <class Builder> static void PravixDescribeMessage(PravixMessageIndex##Name, Builder& c)                   \
    {                                                                                                                  \
        c.Method(managedName, &ManagedSelf::Name, Flags);                                                              \
    }                                                                                                                  \
    Result Name(__VA_ARGS__)
#define PRAVIX_MESSAGE(Result, Name, ...) PRAVIX_MESSAGE_NAMED(0, Result, Name, #Name, __VA_ARGS__)
#define PRAVIX_STATIC_MESSAGE(Result, Name, ...) PRAVIX_MESSAGE_NAMED(0, static Result, Name, #Name, __VA_ARGS__)
#define PRAVIX_VIRTUAL_MESSAGE(Result, Name, ...)                                                                      \
    PRAVIX_MESSAGE_NAMED(::pravix::kMethodVirtual, virtual Result, Name, #Name, __VA_ARGS__)
#define PRAVIX_MESSAGE_FLAGS(Flags, Result, Name, ...) PRAVIX_MESSAGE_NAMED(Flags, Result, Name, #Name, __VA_ARGS__)
#define PRAVIX_GETTER(Result, property, Name) PRAVIX_MESSAGE_NAMED(0, Result, Name, "get_" #property, )
#define PRAVIX_SETTER(property, Name, ...) PRAVIX_MESSAGE_NAMED(0, void, Name, "set_" #property, __VA_ARGS__)
#define PRAVIX_VIRTUAL_GETTER(Result, property, Name)                                                                  \
    PRAVIX_MESSAGE_NAMED(::pravix::kMethodVirtual, virtual Result, Name, "get_" #property, )

// Declares a data member with its entry in the class's table, under the member's own name and with the
// given field flags, so that no member meant for the table can miss its entry or be listed under another
// name. The entries keep the declarations' order and come before the table's own. Followed by the
// member's initialiser, if any:
//   PRAVIX_FIELD(health, pravix::kFieldPublic, int32_t) = 0;
//   PRAVIX_FIELD(m_Names, pravix::kFieldPrivate, pravix::Ref<pravix::List<pravix::String*>>);
// PRAVIX_FIELD_AS declares a member whose entry, and so its stored data, has a name of its own:
//   PRAVIX_FIELD_AS(m_Color, "color", pravix::kFieldPrivate, Color);
// PRAVIX_FIELD_DESCRIBED (and PRAVIX_FIELD_DESCRIBED_AS) add calls on the entry, as a table adds them after
// its Field:
//   PRAVIX_FIELD_DESCRIBED(m_Value, pravix::kFieldPrivate, .template Attribute<Marker>(), float) = 0.0f;
#define PRAVIX_FIELD_DESCRIBED_AS(Name, storedName, Flags, Describe, ...)                                              \
    using PravixFieldIndex##Name =                                                                                     \
        ::pravix::FieldIndex<decltype(PravixFieldCount(::pravix::FieldIndex<::pravix::kMaxFieldsPerClass>()))::value + \
                             1>;                                                                                       \
    static auto PravixFieldCount(PravixFieldIndex##Name)->PravixFieldIndex##Name;                                      \
    template <class Builder> static void PravixDescribeField(PravixFieldIndex##Name, Builder& c)                       \
    {                                                                                                                  \
        c.Field(storedName, &ManagedSelf::Name, Flags) Describe;                                                       \
    }                                                                                                                  \
    __VA_ARGS__ Name
#define PRAVIX_FIELD_DESCRIBED(Name, Flags, Describe, ...)                                                             \
    PRAVIX_FIELD_DESCRIBED_AS(Name, #Name, Flags, Describe, __VA_ARGS__)
#define PRAVIX_FIELD(Name, Flags, ...) PRAVIX_FIELD_DESCRIBED_AS(Name, #Name, Flags, , __VA_ARGS__)
#define PRAVIX_FIELD_AS(Name, storedName, Flags, ...) PRAVIX_FIELD_DESCRIBED_AS(Name, storedName, Flags, , __VA_ARGS__)

// Inside an interface's declaration; its methods can be declared as messages too, and are then its slots.
#define PRAVIX_INTERFACE(Type)                                                                                         \
public:                                                                                                                \
    using ManagedSelf = Type;                                                                                          \
    static ::pravix::Class* StaticClass();                                                                             \
    static auto PravixMessageCount(::pravix::MessageIndex<0>)->::pravix::MessageIndex<0>;                              \
    static auto PravixFieldCount(::pravix::FieldIndex<0>)->::pravix::FieldIndex<0>;                                    \
    template <class> friend class ::pravix::ClassBuilder;

// Inside a value type's declaration, where its members are public (a value type keeps one access for all).
#define PRAVIX_VALUE_TYPE(Type)                                                                                        \
    using ManagedSelf = Type;                                                                                          \
    static ::pravix::Class* StaticClass();                                                                             \
    static auto PravixFieldCount(::pravix::FieldIndex<0>)->::pravix::FieldIndex<0>;                                    \
    template <class> friend class ::pravix::ClassBuilder;

// At global scope in a header, after the enum.
#define PRAVIX_ENUM(EnumType)                                                                                          \
    namespace pravix                                                                                                   \
    {                                                                                                                  \
    template <> struct ClassTraits<EnumType>                                                                           \
    {                                                                                                                  \
        static Class* Get();                                                                                           \
    };                                                                                                                 \
    }

// At global scope in the class's source file, followed by the body of its registration table.
#define PRAVIX_DEFINE_CLASS(Type, Base, imageName, nameSpace, className)                                               \
    namespace pravix                                                                                                   \
    {                                                                                                                  \
    template <> void DescribeClass<Type>(ClassBuilder<Type> & c);                                                      \
    }                                                                                                                  \
    ::pravix::Class* Type::StaticClass()                                                                               \
    {                                                                                                                  \
        return ::pravix::EnsureClass<Type, Base>(imageName, nameSpace, className);                                     \
    }                                                                                                                  \
    static const ::pravix::ClassRegistration PRAVIX_CONCAT(pravixClassRegistration, __COUNTER__)(&Type::StaticClass);  \
    template <> void ::pravix::DescribeClass<Type>([[maybe_unused]] ::pravix::ClassBuilder<Type> & c)

#define PRAVIX_DEFINE_VALUE_TYPE(Type, imageName, nameSpace, className)                                                \
    PRAVIX_DEFINE_CLASS(Type, void, imageName, nameSpace, className)

// At global scope in a source file, followed by the body of its table of literals:
//   PRAVIX_DEFINE_ENUM(Game::Mood, "Game.dll", "Game", "Mood") { c.Literal("Calm", Game::Mood::Calm); }
#define PRAVIX_DEFINE_ENUM(EnumType, imageName, nameSpace, className)                                                  \
    namespace pravix                                                                                                   \
    {                                                                                                                  \
    template <> void DescribeEnum<EnumType>(EnumBuilder<EnumType> & c);                                                \
    }                                                                                                                  \
    ::pravix::Class* ::pravix::ClassTraits<EnumType>::Get()                                                            \
    {                                                                                                                  \
        return ::pravix::EnsureEnumClass<EnumType>(imageName, nameSpace, className);                                   \
    }                                                                                                                  \
    static const ::pravix::ClassRegistration PRAVIX_CONCAT(pravixClassRegistration,                                    \
                                                           __COUNTER__)(&::pravix::ClassTraits<EnumType>::Get);        \
    template <> void ::pravix::DescribeEnum<EnumType>([[maybe_unused]] ::pravix::EnumBuilder<EnumType> & c)
