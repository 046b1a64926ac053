#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Class.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Pravix/AnimationManagedTypeTable.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Pravix/Physics2DManagedTypeTable.h"
#include "Runtime/Pravix/PhysicsManagedTypeTable.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace
{
// An engine image that defines nothing, listed in place of the engine's own while alive.
class ScopedEmptyEngineImage : public ManagedImageListService
{
public:
    ScopedEmptyEngineImage() : m_Saved(GetManagedImageListService()) { SetManagedImageListService(this); }
    ~ScopedEmptyEngineImage() override { SetManagedImageListService(m_Saved); }
    int GetImageCount() const override { return 1; }
    ManagedImageHandle GetImage(int) const override { return &m_Image; }

private:
    const ManagedImageListService* m_Saved;
    mutable pravix::Image m_Image{"TessalyEngine.dll"};
};

std::string Report(const ManagedTypeLookup& lookup)
{
    const std::string owner = std::string("[TessalyEngine.dll]") + lookup.nameSpace + "." + lookup.className;
    return lookup.methodName == nullptr ? "Unable to find type " + owner
                                        : std::string("Unable to find method ") + lookup.methodName + " in " + owner;
}

template <class Rows> void ExpectReportsOfLoggedRows(const Rows& rows)
{
    for (const auto& row : rows)
    {
        if (row.lookup.report == kManagedTypeLogged)
            ExpectLoggedLine(Report(row.lookup));
    }
}

std::string Describe(const ManagedTypeLookup& lookup)
{
    return std::string(lookup.nameSpace) + "." + lookup.className +
           (lookup.methodName != nullptr ? std::string("::") + lookup.methodName : std::string());
}

bool Resolves(const ManagedTypeLookup& lookup)
{
    return lookup.methodName == nullptr ? LookUpManagedTypeTableClass(lookup) != nullptr
                                        : static_cast<bool>(LookUpManagedTypeTableMethod(lookup));
}

// The engine's own image, as the player opens it: every entry whose class it defines resolves, and the
// build reports nothing. An entry still waiting for its class fails here once the class arrives.
using EngineManagedTypeTableTest = EngineApiTest;

TEST_F(EngineManagedTypeTableTest, TheEngineImageResolvesEveryEntryItDefinesAndTheBuildLogsNothing)
{
    LogCapture log;
    BuildEngineManagedTypeTable();
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;

    for (const auto& row : EngineManagedTypeTableRows())
    {
        if (IsAwaitingClass(row.lookup.report))
            EXPECT_FALSE(Resolves(row.lookup))
                << Describe(row.lookup) << " is defined now: report it as the table says";
        else
            EXPECT_TRUE(Resolves(row.lookup)) << Describe(row.lookup);
    }
    const EngineManagedTypeTable& table = GetEngineManagedTypeTable();
    EXPECT_NE(nullptr, table.pravixBehaviour);
    EXPECT_TRUE(table.setupCoroutineInvokeMoveNext);
    EXPECT_NE(nullptr, table.www) << "the optional download class is the image's own";
}

// An engine image without the entries: exactly the logged ones report, once per build.
TEST_F(EngineManagedTypeTableTest, MissingEntriesReportOnlyWhereTheTableLogs)
{
    {
        ScopedEmptyEngineImage image;
        LogCapture log;
        BuildEngineManagedTypeTable();
        ExpectReportsOfLoggedRows(EngineManagedTypeTableRows());

        struct Case
        {
            const char* message;
            int count;
        };
        const Case cases[] = {
            {"Unable to find type [TessalyEngine.dll]TessalyEngine.Object", 1},
            {"Unable to find type [TessalyEngine.dll]TessalyEngine.Keyframe", 1},
            {"Unable to find method InvokeMoveNext in [TessalyEngine.dll]TessalyEngine.SetupCoroutine", 1},
            {"TessalyEngine.Vector3", 0},
            {"TessalyEngine.Bounds", 0},
            {"Unable to find type [TessalyEngine.dll]TessalyEngine.WaitForSeconds", 1},
            {"Unable to find type [TessalyEngine.dll]TessalyEngine.BitStream", 1},
            {"Unable to find type [TessalyEngine.dll]TessalyEngine.HostData", 1},
            {"TessalyEngine._AndroidJNIHelper", 0},
            {"TessalyEngine.AndroidJNIHelper", 0},
        };
        for (const Case& c : cases)
            EXPECT_EQ(c.count, log.Count(c.message)) << c.message;
        int logged = 0;
        for (const auto& row : EngineManagedTypeTableRows())
            logged += row.lookup.report == kManagedTypeLogged;
        EXPECT_EQ(logged, static_cast<int>(log.Entries().size()));
        EXPECT_EQ(nullptr, GetEngineManagedTypeTable().object);
    }
    BuildEngineManagedTypeTable();
}

// Before the assemblies load no lookup can succeed, and the build after their load reports what is missing:
// a build without the engine's image says nothing.
TEST_F(EngineManagedTypeTableTest, ABuildBeforeTheEngineImageIsListedReportsNothing)
{
    const ManagedImageListService* images = GetManagedImageListService();
    SetManagedImageListService(nullptr);
    {
        LogCapture log;
        BuildEngineManagedTypeTable();
        BuildAnimationManagedTypeTable();
        EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
        EXPECT_EQ(nullptr, GetEngineManagedTypeTable().object);
    }
    SetManagedImageListService(images);
    BuildEngineManagedTypeTable();
    BuildAnimationManagedTypeTable();
    EXPECT_NE(nullptr, GetEngineManagedTypeTable().object);
}

TEST_F(EngineManagedTypeTableTest, AccessesShareOneRecordUntilAClearAndTheNextAccessBuildsAgain)
{
    const EngineManagedTypeTable* first = &GetEngineManagedTypeTable();
    const ManagedImageListService* images = GetManagedImageListService();
    SetManagedImageListService(nullptr);
    {
        LogCapture log;
        EXPECT_EQ(first, &GetEngineManagedTypeTable());
        EXPECT_TRUE(log.Entries().empty()) << "a second access looks nothing up";
    }
    SetManagedImageListService(images);
    ClearEngineManagedTypeTable();
    LogCapture log;
    EXPECT_NE(nullptr, GetEngineManagedTypeTable().object);
    EXPECT_TRUE(log.Entries().empty());
}
// The physics modules' tables: everything resolves but the character controller's hit record, which
// waits for the character controller.
TEST_F(EngineManagedTypeTableTest, ThePhysicsTablesResolveTheirHitRecordsAndLogNothing)
{
    LogCapture log;
    BuildPhysicsManagedTypeTable();
    BuildPhysics2DManagedTypeTable();
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;

    const auto check = [](const auto& rows)
    {
        for (const auto& row : rows)
            EXPECT_EQ(!IsAwaitingClass(row.lookup.report), Resolves(row.lookup)) << Describe(row.lookup);
    };
    check(PhysicsManagedTypeTableRows());
    check(Physics2DManagedTypeTableRows());
    EXPECT_NE(nullptr, GetPhysicsManagedTypeTable().raycastHit);
    EXPECT_NE(nullptr, GetPhysics2DManagedTypeTable().raycastHit2D);
}

// The animation table: all sixteen classes resolve without a report. An image without AnimationEvent
// says so.
TEST_F(EngineManagedTypeTableTest, TheAnimationTableResolvesEveryClassAndReportsAMissingEvent)
{
    {
        LogCapture log;
        BuildAnimationManagedTypeTable();
        EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
    }
    EXPECT_EQ(AnimationManagedTypeTableRows().size(), 16u);
    for (const auto& row : AnimationManagedTypeTableRows())
        EXPECT_TRUE(Resolves(row.lookup)) << Describe(row.lookup);
    EXPECT_NE(nullptr, GetAnimationManagedTypeTable().animationState);

    {
        ScopedEmptyEngineImage image;
        LogCapture log;
        BuildAnimationManagedTypeTable();
        ExpectReportsOfLoggedRows(AnimationManagedTypeTableRows());
        EXPECT_EQ(1, log.Count("Unable to find type [TessalyEngine.dll]TessalyEngine.AnimationEvent"));
        EXPECT_EQ(0, log.Count("TessalyEngine.AnimationState"));
        EXPECT_EQ(nullptr, GetAnimationManagedTypeTable().animationEvent);
    }
    BuildAnimationManagedTypeTable();
}
} // namespace
