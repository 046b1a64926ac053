#pragma once
#include "Runtime/Transfer/BinaryReadTransferBase.h"

// The read backend for data in the other byte order: every value of 2, 4 or 8 bytes is reversed as
// a whole; bytes and characters are not.
class ReadSwappedTransfer : public BinaryReadTransferBase<ReadSwappedTransfer, true>
{
public:
    explicit ReadSwappedTransfer(uint32_t flags = kTransferOptionReadSwapped, MemLabel label = kMemDefault)
        : BinaryReadTransferBase(flags, label)
    {
    }
};
