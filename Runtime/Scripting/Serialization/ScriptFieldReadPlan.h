#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Pravix/ScriptingTypes.h"
#include "Runtime/Serialize/Json/Managed/ManagedSerializationBridge.h"

class ReadTransfer;

// A script class's plain-read list compiled once for the common case: a run of fixed-size fields is
// one bounds check and straight copies from the reader's bytes, a string and an array of numbers of
// the stored length are read from the reader's bytes with their count checked once, and everything
// else runs its command. Whenever the bytes do not fit those cases (a count across a block's edge, an
// array of another length, a long text across an edge, the end of the range) the step runs its
// commands instead, so every read comes out as the list's own would. Built with the class's lists and
// never changed after; it points into the list it was built from.
class ScriptFieldReadPlan
{
public:
    ScriptFieldReadPlan() = default;
    ScriptFieldReadPlan(const ScriptFieldReadPlan&) = delete;
    ScriptFieldReadPlan& operator=(const ScriptFieldReadPlan&) = delete;

    // The list must be the plain read's, built from these routines, and outlive the plan.
    void Build(const ScriptFieldCommandList& commands, const ScriptFieldRoutineTable& routines);
    void Run(ReadTransfer& transfer, ManagedObjectPtr instance) const;

private:
    // The most stored bytes one run covers; longer runs are split.
    static constexpr uint32_t kMaxRunBytes = 256;

    enum StepKind : uint8_t
    {
        kPlainRun,
        kString,
        kNumberArray,
        kCommands,
    };
    // A copy within a run of one field, or of neighbours that lie together in memory as in the data:
    // its bytes at storedOffset from the run's start, which begins 4-aligned, so that fields under 4
    // bytes take 4 with their padding.
    struct PlainCopy
    {
        int32_t fieldOffset;
        uint16_t storedOffset;
        uint16_t size;
    };
    struct Step
    {
        StepKind kind = kCommands;
        // A run's stored bytes, an array's element size.
        uint32_t size = 0;
        uint32_t firstCopy = 0;
        uint32_t copyCount = 0;
        // The commands the step stands for, run when the bytes do not fit its fast path.
        const ScriptFieldCommand* command = nullptr;
        uint32_t commandCount = 0;
    };

    dynamic_array<Step> m_Steps{kMemDynamicArray};
    dynamic_array<PlainCopy> m_Copies{kMemDynamicArray};
};
