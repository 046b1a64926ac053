#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Pravix/Attribute.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"

namespace fieldtest
{
class Marker : public pravix::Attribute
{
    PRAVIX_OBJECT(Marker, pravix::Attribute)
public:
    Marker() = default;
};

// Declared fields of every access, one with an attribute and one whose type holds a comma, between members
// the table does not list; the table adds a field of its own after them.
class Holder : public pravix::Object
{
    PRAVIX_OBJECT(Holder, pravix::Object)
public:
    Holder() = default;
    PRAVIX_FIELD(health, pravix::kFieldPublic, int32_t) = 7;
    int32_t unlisted = 0;
    PRAVIX_FIELD(counts, pravix::kFieldPublic, pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, int32_t>>);
    int32_t listedByTable = 0;

protected:
    PRAVIX_FIELD_DESCRIBED(m_Speed, pravix::kFieldFamily, .template Attribute<Marker>(), float) = 2.5f;

private:
    PRAVIX_FIELD(m_Name, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
};

struct Span
{
    PRAVIX_VALUE_TYPE(Span)
    PRAVIX_FIELD(start, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(length, pravix::kFieldPublic, int32_t) = 0;
};

// Its own fields only: the base's stay in the base's table.
class Derived : public Holder
{
    PRAVIX_OBJECT(Derived, Holder)
public:
    Derived() = default;
    PRAVIX_FIELD(armour, pravix::kFieldPublic, int64_t) = -3;
};
} // namespace fieldtest

PRAVIX_DEFINE_CLASS(fieldtest::Marker, pravix::Attribute, "PravixTests.dll", "FieldTest", "Marker") {}
PRAVIX_DEFINE_CLASS(fieldtest::Holder, pravix::Object, "PravixTests.dll", "FieldTest", "Holder")
{
    c.Field("listedByTable", &fieldtest::Holder::listedByTable);
}
PRAVIX_DEFINE_VALUE_TYPE(fieldtest::Span, "PravixTests.dll", "FieldTest", "Span") {}
PRAVIX_DEFINE_CLASS(fieldtest::Derived, fieldtest::Holder, "PravixTests.dll", "FieldTest", "Derived") {}

namespace
{
std::vector<std::pair<std::string, uint32_t>> NamesAndFlags(pravix::Class* klass)
{
    std::vector<std::pair<std::string, uint32_t>> fields;
    for (const pravix::Field& field : klass->fields)
        fields.emplace_back(field.name, field.flags);
    return fields;
}

template <class V> V Read(pravix::Object* object, const pravix::Field& field)
{
    V value;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(object) + field.offset, sizeof(V));
    return value;
}
} // namespace

TEST(FieldDeclaration, DeclaredFieldsJoinTheTableInDeclarationOrderBeforeTheTableBody)
{
    using Entries = std::vector<std::pair<std::string, uint32_t>>;
    EXPECT_EQ(NamesAndFlags(fieldtest::Holder::StaticClass()), (Entries{{"health", pravix::kFieldPublic},
                                                                        {"counts", pravix::kFieldPublic},
                                                                        {"m_Speed", pravix::kFieldFamily},
                                                                        {"m_Name", pravix::kFieldPrivate},
                                                                        {"listedByTable", pravix::kFieldPublic}}));
    EXPECT_EQ(NamesAndFlags(fieldtest::Derived::StaticClass()), (Entries{{"armour", pravix::kFieldPublic}}));
    EXPECT_EQ(NamesAndFlags(fieldtest::Span::StaticClass()),
              (Entries{{"start", pravix::kFieldPublic}, {"length", pravix::kFieldPublic}}));
}

TEST(FieldDeclaration, EntriesDescribeTheDeclaredMembers)
{
    auto* derived = pravix::NewObject<fieldtest::Derived>();
    derived->counts = pravix::NewObject<pravix::Dictionary<pravix::Ref<pravix::String>, int32_t>>();
    const pravix::RecordArray<pravix::Field>& fields = fieldtest::Holder::StaticClass()->fields;
    EXPECT_EQ(Read<int32_t>(derived, fields[0]), 7);
    EXPECT_EQ(Read<pravix::Object*>(derived, fields[1]), derived->counts.Get());
    EXPECT_EQ(Read<float>(derived, fields[2]), 2.5f);
    EXPECT_EQ(fields[3].type, pravix::TypeOf<pravix::Ref<pravix::String>>());
    EXPECT_EQ(Read<int64_t>(derived, fieldtest::Derived::StaticClass()->fields[0]), -3);

    // A value type's fields lie after the boxed header.
    const pravix::RecordArray<pravix::Field>& span = fieldtest::Span::StaticClass()->fields;
    EXPECT_EQ(span[1].offset - span[0].offset, static_cast<int32_t>(offsetof(fieldtest::Span, length)));
    EXPECT_EQ(span[0].offset, 16);

    // The described entry carries its attribute; the others none.
    EXPECT_EQ(fields[2].attributes, (pravix::RecordArray<pravix::Class*>{fieldtest::Marker::StaticClass()}));
    EXPECT_TRUE(fields[0].attributes.empty());
    EXPECT_TRUE(fields[3].attributes.empty());
}
