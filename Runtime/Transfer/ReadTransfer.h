#pragma once
#include "Runtime/Transfer/BinaryReadTransferBase.h"

// The plain read backend: data in host order. Per object: InitRead over its byte range, the object's
// routine, End; compare End's position with the stored size.
class ReadTransfer : public BinaryReadTransferBase<ReadTransfer, false>
{
public:
    explicit ReadTransfer(uint32_t flags = 0, MemLabel label = kMemDefault) : BinaryReadTransferBase(flags, label) {}
};
