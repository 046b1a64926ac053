#pragma once
#include "Runtime/Pravix/ScriptingTypes.h"

class PravixScriptCache;
class PPtrRemapVisitor;
class ReadSwappedTransfer;
class ReadTransfer;
class SafeReadTransfer;
class TypeTreeTransfer;
class WriteTransfer;

// The entries a script component's transfer calls after its native fields, one per backend: they run
// the script class's cached list for the backend over the managed instance, or a list built for the
// call when there is no record (and always for the byte-swapped read, whose list is never cached).
void TransferScriptFieldsWrite(WriteTransfer& transfer, ManagedObjectPtr instance, ManagedClassHandle klass,
                               PravixScriptCache* record);
void TransferScriptFieldsRead(ReadTransfer& transfer, ManagedObjectPtr instance, ManagedClassHandle klass,
                              PravixScriptCache* record);
void RemapScriptFieldReferences(PPtrRemapVisitor& transfer, ManagedObjectPtr instance, ManagedClassHandle klass,
                                PravixScriptCache* record);
void BuildScriptFieldTypeTree(TypeTreeTransfer& transfer, ManagedObjectPtr instance, ManagedClassHandle klass,
                              PravixScriptCache* record);
void TransferScriptFieldsSafeRead(SafeReadTransfer& transfer, ManagedObjectPtr instance, ManagedClassHandle klass,
                                  PravixScriptCache* record);
void TransferScriptFieldsReadSwapped(ReadSwappedTransfer& transfer, ManagedObjectPtr instance, ManagedClassHandle klass,
                                     PravixScriptCache* record);

inline void TransferScriptFields(WriteTransfer& t, ManagedObjectPtr i, ManagedClassHandle k, PravixScriptCache* r)
{
    TransferScriptFieldsWrite(t, i, k, r);
}
inline void TransferScriptFields(ReadTransfer& t, ManagedObjectPtr i, ManagedClassHandle k, PravixScriptCache* r)
{
    TransferScriptFieldsRead(t, i, k, r);
}
inline void TransferScriptFields(PPtrRemapVisitor& t, ManagedObjectPtr i, ManagedClassHandle k, PravixScriptCache* r)
{
    RemapScriptFieldReferences(t, i, k, r);
}
inline void TransferScriptFields(TypeTreeTransfer& t, ManagedObjectPtr i, ManagedClassHandle k, PravixScriptCache* r)
{
    BuildScriptFieldTypeTree(t, i, k, r);
}
inline void TransferScriptFields(SafeReadTransfer& t, ManagedObjectPtr i, ManagedClassHandle k, PravixScriptCache* r)
{
    TransferScriptFieldsSafeRead(t, i, k, r);
}
inline void TransferScriptFields(ReadSwappedTransfer& t, ManagedObjectPtr i, ManagedClassHandle k, PravixScriptCache* r)
{
    TransferScriptFieldsReadSwapped(t, i, k, r);
}
