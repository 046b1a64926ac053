#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/IDisposable.h"
#include "Platform/Pravix/List.h"

// The class library's non-generic collections and the small System types that go with them. The engine
// finds these by name at start-up; scripts use them as the class library defines them.
namespace pravix
{
// System.Collections.IList: a list of object references reached by position.
class IList : public Interface
{
    PRAVIX_INTERFACE(IList)

    // The position of the added element.
    virtual int32_t Add(Object* value) = 0;
    virtual Object* GetItem(int32_t index) = 0;
    virtual void SetItem(int32_t index, Object* value) = 0;
    virtual int32_t GetCount() = 0;
    virtual void Clear() = 0;
};

// System.Collections.IDictionary: object references by key; keys compare through Equals.
class IDictionary : public Interface
{
    PRAVIX_INTERFACE(IDictionary)

    // Null for a missing key.
    virtual Object* GetItem(Object* key) = 0;
    virtual void SetItem(Object* key, Object* value) = 0;
    virtual bool Contains(Object* key) = 0;
    virtual void Remove(Object* key) = 0;
    virtual int32_t GetCount() = 0;
};

// System.Collections.ArrayList.
class ArrayList : public Object, public IList
{
    PRAVIX_OBJECT(ArrayList, Object)
public:
    ArrayList();

    int32_t Add(Object* value) override;
    Object* GetItem(int32_t index) override;
    void SetItem(int32_t index, Object* value) override;
    int32_t GetCount() override;
    void Clear() override;

    // Reflected as the class's private field.
    Ref<List<Ref<Object>>> m_Items;
};

// System.Collections.Hashtable.
class Hashtable : public Object, public IDictionary
{
    PRAVIX_OBJECT(Hashtable, Object)
public:
    Hashtable();
    // Room for that many entries before the table grows.
    explicit Hashtable(int32_t capacity);

    Object* GetItem(Object* key) override;
    void SetItem(Object* key, Object* value) override;
    bool Contains(Object* key) override;
    void Remove(Object* key) override;
    int32_t GetCount() override;
    // ArgumentException when the key is present already; SetItem overwrites instead.
    void Add(Object* key, Object* value);
    // Visits every entry in no particular order; changing the table meanwhile raises
    // InvalidOperationException.
    template <class F> void ForEach(F action) { m_Entries->ForEach(action); }

    // Reflected as the class's private field.
    Ref<Dictionary<Ref<Object>, Ref<Object>>> m_Entries;
};

// System.DateTime: 100-nanosecond ticks since 0001-01-01.
struct DateTime
{
    PRAVIX_VALUE_TYPE(DateTime)

    static constexpr int64_t kTicksPerSecond = 10000000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;

    int64_t ticks;

    int64_t GetTicks() const { return ticks; }

    // The clock's time in the local time zone, and in universal time.
    static DateTime Now();
    static DateTime UtcNow();
    // Where Now and UtcNow read the time: the system's clock (null, the default) or one that answers
    // universal ticks, such as the player's fixed clock, so that a replayed run writes the same dates on
    // every machine. With a clock of its own, local time is universal time.
    using ClockSource = int64_t (*)();
    static void SetClockSource(ClockSource source);
    // A custom format of the specifiers yyyy, MM, dd, HH, mm, ss and f to fffffff (fractions of a second);
    // every other character is copied. Numbers use ASCII digits in every culture.
    String* ToString(String* format) const;
    // The exact reverse of ToString with the same format; false for any other text or an invalid date.
    static bool TryParseExact(String* text, String* format, DateTime& result);
};

// Fills the records of the classes above, and of System.Enum, before anything looks them up by name.
void RegisterCorlibCollectionClasses();
} // namespace pravix
