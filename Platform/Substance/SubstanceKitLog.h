#pragma once
#include <string>
#include <vector>

#include "Platform/Substance/SubstanceKit.h"

// What tests see of the kit: a log of the operations called, in order, and failures injected per
// operation. Safe to use from any thread.
namespace substance
{
enum Operation : int
{
    kOpLinkerContextCreate,
    kOpLinkerContextSetCallback,
    kOpLinkerHandleCreate,
    kOpPushAssembly,
    kOpShuffleOutput,
    kOpSetConstantInput,
    kOpSelectOutputs,
    kOpLink,
    kOpHandleInit,
    kOpGetInputDesc,
    kOpSetInput,
    kOpQueueOutputs,
    kOpCompute,
    kOpClearQueue,
    kOpSetMemoryBudget,
    kOpReleaseHandle,
    kOpReleaseLinkerHandle,
    kOpReleaseLinkerContext,
};

const char* OperationName(Operation operation);

// The next call of the operation after `skip` successful ones fails with the error, once.
void InjectFailure(Operation operation, Error error, int skip = 0);
std::vector<Operation> TakeCallLog();
// Clears the log and every pending failure.
void ResetKitLog();

// The last memory budget set on any handle.
MemoryBudget LastMemoryBudget();
void RecordMemoryBudget(const MemoryBudget& budget);

// Called by every operation first: logs it and answers an injected failure, if one is due.
Error EnterOperation(Operation operation);
} // namespace substance
