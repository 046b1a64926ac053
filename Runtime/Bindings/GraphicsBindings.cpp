#include "Runtime/Bindings/GraphicsBindings.h"

int32_t GraphicsInternalGetMaxDrawMeshInstanceCount()
{
    return 1023;
}
