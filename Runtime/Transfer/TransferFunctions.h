#pragma once
// Everything a class's transfer routines are written against. A routine is one member template run
// by every backend:
//
//     static const char* GetTypeString() { return "MyClass"; }
//     template <class TransferFunction>
//     void Transfer(TransferFunction& transfer)
//     {
//         transfer.Transfer(m_Enabled, "m_Enabled");        // basic values: bool, integers, floats
//         transfer.Align();                                   // pad to 4 after a group of small fields
//         transfer.Transfer(m_Name, "m_Name");              // strings align after themselves
//         transfer.Transfer(m_Points, "m_Points");          // dynamic_array: count, then elements
//         transfer.Transfer(m_Tags, "m_Tags");              // std::vector, for elements dynamic_array
//                                                            // cannot hold (strings, structs with them)
//         transfer.Transfer(m_Child, "m_Child", metaFlags); // any value with a routine or SerializeTraits
//         transfer.TransferTypelessDataHeader("m_Data", size);   // raw bytes: size, then the bytes
//         transfer.TransferTypelessData(size, data);
//         transfer.TransferStreamingInfo("m_StreamData", m_StreamData);
//     }
//
// Fields go in declaration order with their stored names. References call TransferPPtrFields from
// their own routine. A routine that must branch per backend tests the backend type with if
// constexpr; the checked read offers SetFieldVersion / IsStoredVersionAtMost to upgrade old data.
// An object's slot routine runs the object as the root field: transfer.Transfer(*this, "Base").
#include "Runtime/Transfer/PPtrRemapVisitor.h"
#include "Runtime/Transfer/PPtrTransfer.h"
#include "Runtime/Transfer/ReadSwappedTransfer.h"
#include "Runtime/Transfer/ReadTransfer.h"
#include "Runtime/Transfer/SafeReadTransfer.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"
#include "Runtime/Transfer/WriteTransfer.h"
