#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <unordered_map>

#include "Platform/Pravix/Class.h"
#include "Runtime/Core/Utilities/Hash.h"
#include "Runtime/Pravix/ManagedMethodNameCache.h"

namespace
{
constexpr uint32_t kNameHashSeed = 0xD00DD00D;

uint32_t NameHash(const std::string& name)
{
    return MurmurHash2A(name.data(), name.size(), kNameHashSeed);
}

// Two distinct method names whose 32-bit name hashes are equal, found by search (about 2^16 names
// suffice for a 32-bit hash).
std::pair<std::string, std::string> FindCollidingNames()
{
    std::unordered_map<uint32_t, std::string> seen;
    for (uint32_t i = 0;; i++)
    {
        std::string name = "OnMessage" + std::to_string(i);
        auto [found, inserted] = seen.emplace(NameHash(name), name);
        if (!inserted)
            return {found->second, name};
    }
}

// A class whose methods are named at run time, which the registration macros cannot do. Each test
// starts and ends with an empty cache, since the cache is keyed by the class's address.
class ManagedMethodNameCache : public testing::Test
{
protected:
    void SetUp() override { ClearMethodNameCache(); }
    void TearDown() override { ClearMethodNameCache(); }

    const pravix::Method& AddMethod(const std::string& name)
    {
        pravix::Method& method = m_Class.methods.emplace_back();
        method.name = m_Names.emplace_back(name).c_str();
        method.klass = &m_Class;
        return method;
    }

    pravix::Class m_Class;

private:
    std::deque<std::string> m_Names;
};

TEST_F(ManagedMethodNameCache, NamesWithTheSameHashKeepTheirOwnMethods)
{
    static const std::pair<std::string, std::string> names = FindCollidingNames();
    const auto& [first, second] = names;
    ASSERT_NE(first, second);
    ASSERT_EQ(NameHash(first), NameHash(second));

    const pravix::Method& a = AddMethod(first);
    const pravix::Method& b = AddMethod(second);
    EXPECT_EQ(&a, GetMethodCached(&m_Class, first.c_str()).method);
    EXPECT_EQ(&b, GetMethodCached(&m_Class, second.c_str()).method);
    // Hits give the same answers.
    EXPECT_EQ(&a, GetMethodCached(&m_Class, first.c_str()).method);
    EXPECT_EQ(&b, GetMethodCached(&m_Class, second.c_str()).method);
}

TEST_F(ManagedMethodNameCache, AMissIsKeptUntilTheCacheIsCleared)
{
    EXPECT_FALSE(GetMethodCached(&m_Class, "OnLateArrival"));
    const pravix::Method& late = AddMethod("OnLateArrival");
    EXPECT_FALSE(GetMethodCached(&m_Class, "OnLateArrival")) << "the runtime is asked once per name";
    ClearMethodNameCache();
    EXPECT_EQ(&late, GetMethodCached(&m_Class, "OnLateArrival").method);
    EXPECT_EQ(1, GetMethodCached(&m_Class, "OnLateArrival").isInstance);
}
} // namespace
