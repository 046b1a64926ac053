#include "Runtime/Serialize/Json/Managed/ManagedSerializationBridge.h"

namespace
{
ManagedSerializationBridge* s_Bridge = nullptr;
}

void SetManagedSerializationBridge(ManagedSerializationBridge* bridge)
{
    s_Bridge = bridge;
}

ManagedSerializationBridge* GetManagedSerializationBridge()
{
    return s_Bridge;
}
