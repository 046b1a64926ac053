#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/Liveness.h"

namespace livenesstest
{
// The filter class: the walk reports these and nothing else.
class Asset : public pravix::Object
{
    PRAVIX_OBJECT(Asset, pravix::Object)
public:
    Asset() = default;
    pravix::Ref<pravix::Object> next;
};

class Holder : public pravix::Object
{
    PRAVIX_OBJECT(Holder, pravix::Object)
public:
    Holder() = default;
    pravix::Ref<pravix::List<pravix::Ref<pravix::Object>>> items;
    // Not in the registration table: the walk finds references without it.
    pravix::Ref<pravix::Object> hidden;
};

class Statics : public pravix::Object
{
    PRAVIX_OBJECT(Statics, pravix::Object)
public:
    Statics() = default;
    static pravix::Ref<Asset> s_Kept;
};
pravix::Ref<Asset> Statics::s_Kept;

pravix::Routine HoldAcrossYield(Asset* asset)
{
    pravix::Ref<Asset> local = asset;
    co_yield nullptr;
    local->next = nullptr;
}

struct Reports
{
    std::vector<size_t> batchSizes;
    std::vector<pravix::Object*> objects;

    static void Collect(pravix::Object** objects, int32_t count, void* userData)
    {
        auto* self = static_cast<Reports*>(userData);
        self->batchSizes.push_back(static_cast<size_t>(count));
        self->objects.insert(self->objects.end(), objects, objects + count);
    }
    bool Has(pravix::Object* object) const { return std::count(objects.begin(), objects.end(), object) == 1; }
};

std::vector<const char*> g_WorldEvents;
} // namespace livenesstest

PRAVIX_DEFINE_CLASS(livenesstest::Asset, pravix::Object, "PravixTests.dll", "LivenessTest", "Asset")
{
    c.Field("next", &livenesstest::Asset::next);
}
PRAVIX_DEFINE_CLASS(livenesstest::Holder, pravix::Object, "PravixTests.dll", "LivenessTest", "Holder")
{
    c.Field("items", &livenesstest::Holder::items);
}
PRAVIX_DEFINE_CLASS(livenesstest::Statics, pravix::Object, "PravixTests.dll", "LivenessTest", "Statics")
{
    c.StaticField("kept", &livenesstest::Statics::s_Kept);
}

namespace
{
using livenesstest::Asset;
using livenesstest::Reports;

TEST(ManagedLiveness, ReportsEachReachableObjectOfTheFilterOnceInBatches)
{
    auto* holder = pravix::NewObject<livenesstest::Holder>();
    holder->items = pravix::NewObject<pravix::List<pravix::Ref<pravix::Object>>>();
    std::vector<Asset*> reached;
    for (int i = 0; i < 3; i++)
    {
        reached.push_back(pravix::NewObject<Asset>());
        holder->items->Add(reached.back());
    }
    // A chain through a field, a second path to an asset already listed, and an unregistered member.
    reached.push_back(pravix::NewObject<Asset>());
    reached[0]->next = reached.back();
    reached[1]->next = reached[2];
    reached.push_back(pravix::NewObject<Asset>());
    holder->hidden = reached.back();
    Asset* unreached = pravix::NewObject<Asset>();

    Reports reports;
    pravix::LivenessState* state =
        pravix::LivenessBegin(Asset::StaticClass(), 2, &Reports::Collect, &reports, nullptr, nullptr);
    pravix::LivenessFromRoot(holder, state);
    // A second walk from an object already seen reports nothing new.
    pravix::LivenessFromRoot(reached[2], state);
    pravix::LivenessEnd(state);

    EXPECT_EQ(reached.size(), reports.objects.size());
    for (Asset* asset : reached)
        EXPECT_TRUE(reports.Has(asset));
    EXPECT_FALSE(reports.Has(unreached));
    EXPECT_FALSE(reports.Has(holder)) << "the holder is not of the filter class";
    for (size_t size : reports.batchSizes)
        EXPECT_LE(size, 2u);
}

TEST(ManagedLiveness, StaticFieldsAndCoroutineFramesAreRootsHandlesAreNot)
{
    Asset* fromStatic = pravix::NewObject<Asset>();
    livenesstest::Statics::s_Kept = fromStatic;
    Asset* inFrame = pravix::NewObject<Asset>();
    pravix::Routine routine = livenesstest::HoldAcrossYield(inFrame);
    ASSERT_TRUE(routine->MoveNext());
    Asset* onlyHandled = pravix::NewObject<Asset>();
    const pravix::GCHandle handle = pravix::NewHandle(onlyHandled, pravix::HandleKind::kPinned);

    Reports statics;
    pravix::LivenessState* state =
        pravix::LivenessBegin(Asset::StaticClass(), 16, &Reports::Collect, &statics, nullptr, nullptr);
    pravix::LivenessFromStatics(state);
    pravix::LivenessEnd(state);
    EXPECT_TRUE(statics.Has(fromStatic));
    EXPECT_FALSE(statics.Has(onlyHandled));

    Reports frame;
    state = pravix::LivenessBegin(Asset::StaticClass(), 16, &Reports::Collect, &frame, nullptr, nullptr);
    pravix::LivenessFromRoot(routine.Get(), state);
    pravix::LivenessEnd(state);
    EXPECT_TRUE(frame.Has(inFrame));
    EXPECT_FALSE(frame.Has(fromStatic));

    pravix::FreeHandle(handle);
    livenesstest::Statics::s_Kept = nullptr;
}

TEST(ManagedLiveness, WorldCallbacksFrameTheWalk)
{
    livenesstest::g_WorldEvents.clear();
    Reports reports;
    pravix::LivenessState* state = pravix::LivenessBegin(
        Asset::StaticClass(), 4, &Reports::Collect, &reports, [] { livenesstest::g_WorldEvents.push_back("stop"); },
        [] { livenesstest::g_WorldEvents.push_back("start"); });
    EXPECT_EQ((std::vector<const char*>{"stop"}), livenesstest::g_WorldEvents);
    pravix::LivenessFromRoot(pravix::NewObject<Asset>(), state);
    pravix::LivenessEnd(state);
    EXPECT_EQ((std::vector<const char*>{"stop", "start"}), livenesstest::g_WorldEvents);
    EXPECT_EQ(1u, reports.objects.size()) << "the root itself is reported";
}
} // namespace
