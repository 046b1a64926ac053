#include "Runtime/Serialize/Json/Managed/ManagedSerializationBridge.h"

bool ScalarScriptFieldKind(int32_t code, ScriptFieldKind& kind, uint32_t& metaFlags)
{
    switch (code)
    {
    case kManagedTypeBoolean:
        metaFlags |= kScriptFieldBooleanMetaFlag;
        kind = kScriptFieldUInt8;
        return true;
    case kManagedTypeChar:
        metaFlags |= kScriptFieldCharMetaFlag;
        kind = kScriptFieldUInt16;
        return true;
    case kManagedTypeI1:
        kind = kScriptFieldSInt8;
        return true;
    case kManagedTypeU1:
        kind = kScriptFieldUInt8;
        return true;
    case kManagedTypeI2:
        kind = kScriptFieldSInt16;
        return true;
    case kManagedTypeU2:
        kind = kScriptFieldUInt16;
        return true;
    case kManagedTypeI4:
        kind = kScriptFieldInt32;
        return true;
    case kManagedTypeU4:
        kind = kScriptFieldUInt32;
        return true;
    case kManagedTypeI8:
        kind = kScriptFieldSInt64;
        return true;
    case kManagedTypeU8:
        kind = kScriptFieldUInt64;
        return true;
    case kManagedTypeR4:
        kind = kScriptFieldFloat;
        return true;
    case kManagedTypeR8:
        kind = kScriptFieldDouble;
        return true;
    case kManagedTypeString:
        kind = kScriptFieldString;
        return true;
    default:
        return false;
    }
}
