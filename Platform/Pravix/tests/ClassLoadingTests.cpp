#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"

namespace classloadingtest
{
// A class template whose instantiations are filled the first time they are asked for, as game code's
// templates are. Its table names a list of itself, and the list names it back, so filling either one
// re-enters the other on the same thread.
template <int N> class Cargo : public pravix::Object
{
public:
    Cargo() = default;
    explicit Cargo(pravix::NoInitTag tag) : Object(tag) {}

    static constexpr char kName[] = {'C', 'a', 'r', 'g', 'o', char('0' + N / 10), char('0' + N % 10), '\0'};

    static pravix::Class* StaticClass()
    {
        return pravix::EnsureClass<Cargo, pravix::Object>("ClassLoadingTests.dll", "ClassLoading", kName);
    }
    static void Describe(pravix::ClassBuilder<Cargo>& c)
    {
        c.Field("next", &Cargo::next);
        // Holds the fill open so that the other threads ask while it is under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        c.Field("siblings", &Cargo::siblings);
        c.Method("Weigh", &Cargo::Weigh);
    }

    int32_t Weigh() { return N; }

    pravix::Ref<Cargo> next;
    pravix::Ref<pravix::List<pravix::Ref<Cargo>>> siblings;
};

template <int N> using CargoList = pravix::List<pravix::Ref<Cargo<N>>>;

// What one thread saw of the two records right after asking for them, before anyone else could finish
// them on its behalf.
struct Sight
{
    pravix::Class* list = nullptr;
    pravix::Class* cargo = nullptr;
    std::string listName;
    pravix::Class* listParent = nullptr;
    uint32_t listSize = 0;
    size_t listMethods = 0;
    std::vector<pravix::Class*> listArguments;
    std::string cargoName;
    pravix::Class* cargoParent = nullptr;
    uint32_t cargoSize = 0;
    size_t cargoFields = 0;
    size_t cargoMethods = 0;
};

template <int N> Sight Look(bool listFirst)
{
    Sight sight;
    if (listFirst)
    {
        sight.list = pravix::ClassOf<CargoList<N>>();
        sight.cargo = pravix::ClassOf<Cargo<N>>();
    }
    else
    {
        sight.cargo = pravix::ClassOf<Cargo<N>>();
        sight.list = pravix::ClassOf<CargoList<N>>();
    }
    sight.listName = sight.list->name;
    sight.listParent = sight.list->parent;
    sight.listSize = sight.list->instanceSize;
    sight.listMethods = sight.list->methods.size();
    sight.listArguments.assign(sight.list->genericArguments.begin(), sight.list->genericArguments.end());
    sight.cargoName = sight.cargo->name;
    sight.cargoParent = sight.cargo->parent;
    sight.cargoSize = sight.cargo->instanceSize;
    sight.cargoFields = sight.cargo->fields.size();
    sight.cargoMethods = sight.cargo->methods.size();
    return sight;
}

constexpr int kThreads = 8;
constexpr int kInstantiations = 32;

struct Expected
{
    std::string cargoName;
    uint32_t listSize;
    uint32_t cargoSize;
};

template <int... N> std::vector<std::vector<Sight>> Race(std::integer_sequence<int, N...>)
{
    std::vector<std::vector<Sight>> sights(kThreads);
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
    {
        threads.emplace_back(
            [&, t]
            {
                // Every instantiation is new to all of them at once; half ask for the list first, half for
                // its element, so two threads may start filling the two records from opposite ends.
                ((start.arrive_and_wait(), sights[t].push_back(Look<N>(t % 2 == 0))), ...);
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    return sights;
}

template <int... N> std::vector<Expected> ExpectedRecords(std::integer_sequence<int, N...>)
{
    return {Expected{Cargo<N>::kName, sizeof(CargoList<N>), sizeof(Cargo<N>)}...};
}
} // namespace classloadingtest

TEST(ClassLoading, ThreadsRacingForNewInstantiationsAllGetOneCompleteRecord)
{
    using namespace classloadingtest;
    using Indices = std::make_integer_sequence<int, kInstantiations>;
    const std::vector<std::vector<Sight>> sights = Race(Indices());
    const std::vector<Expected> expected = ExpectedRecords(Indices());
    const pravix::RecordArray<pravix::Class*> instances = pravix::GenericInstances();
    pravix::Class* object = pravix::Object::StaticClass();

    for (int n = 0; n < kInstantiations; n++)
    {
        SCOPED_TRACE("instantiation " + std::to_string(n));
        const Sight& first = sights[0][n];
        pravix::Class* list = first.list;
        pravix::Class* cargo = first.cargo;
        ASSERT_NE(nullptr, list);
        ASSERT_NE(nullptr, cargo);
        ASSERT_EQ(1u, list->genericArguments.size());
        EXPECT_EQ(cargo, list->genericArguments[0]);
        EXPECT_EQ(list, pravix::FindGenericInstance(list->genericDefinition, &cargo, 1));
        int recorded = 0;
        for (pravix::Class* instance : instances)
            recorded += instance == list ? 1 : 0;
        EXPECT_EQ(1, recorded);

        for (int t = 0; t < kThreads; t++)
        {
            SCOPED_TRACE("thread " + std::to_string(t));
            const Sight& sight = sights[t][n];
            EXPECT_EQ(list, sight.list);
            EXPECT_EQ(cargo, sight.cargo);
            EXPECT_EQ("List`1", sight.listName);
            EXPECT_EQ(object, sight.listParent);
            EXPECT_EQ(expected[n].listSize, sight.listSize);
            // The parameterless constructor and the four registered methods.
            EXPECT_EQ(5u, sight.listMethods);
            EXPECT_EQ(std::vector<pravix::Class*>{cargo}, sight.listArguments);
            EXPECT_EQ(expected[n].cargoName, sight.cargoName);
            EXPECT_EQ(object, sight.cargoParent);
            EXPECT_EQ(expected[n].cargoSize, sight.cargoSize);
            EXPECT_EQ(2u, sight.cargoFields);
            EXPECT_EQ(2u, sight.cargoMethods);
        }
        // The tables named each other while both were being built; both ended up pointing at the one
        // record of the other.
        ASSERT_EQ(2u, cargo->fields.size());
        EXPECT_STREQ("next", cargo->fields[0].name);
        EXPECT_EQ(cargo, cargo->fields[0].type->klass);
        EXPECT_STREQ("siblings", cargo->fields[1].name);
        EXPECT_EQ(list, cargo->fields[1].type->klass);
    }
}
