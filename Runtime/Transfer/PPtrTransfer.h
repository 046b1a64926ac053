#pragma once
#include <cstdint>

#include "Runtime/Transfer/PPtrRemapVisitor.h"
#include "Runtime/Transfer/ReadSwappedTransfer.h"
#include "Runtime/Transfer/ReadTransfer.h"
#include "Runtime/Transfer/SafeReadTransfer.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"
#include "Runtime/Transfer/WriteTransfer.h"

// The inside of a reference field, whose in-memory form is one instance id (0 = null): stored as
// "m_FileID" (int) and "m_PathID" (SInt64), 12 bytes without padding. With kTransferFileLocalReferences
// the pair is file-local and converted through the persistent manager; without it m_FileID carries the
// instance id and m_PathID is 0. A reference type calls this from its member Transfer, so that its
// field ("PPtr<ClassName>") is framed like any other value.

void TransferPPtrFields(TypeTreeTransfer& transfer, int32_t& instanceID);
void TransferPPtrFields(ReadTransfer& transfer, int32_t& instanceID);
void TransferPPtrFields(ReadSwappedTransfer& transfer, int32_t& instanceID);
void TransferPPtrFields(WriteTransfer& transfer, int32_t& instanceID);
void TransferPPtrFields(SafeReadTransfer& transfer, int32_t& instanceID);
// With write-back on the id takes the functor's answer.
inline void TransferPPtrFields(PPtrRemapVisitor& transfer, int32_t& instanceID)
{
    transfer.VisitReference(instanceID, kNoMetaFlags);
}
