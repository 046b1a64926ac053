#include "Runtime/Core/Services/ColorSpaceService.h"

int ActiveColorSpaceSetting()
{
    const ActiveColorSpaceProvider* provider = GetActiveColorSpaceProvider();
    if (provider == nullptr || !provider->HasPlayerSettings())
        return -1;
    return provider->ActiveColorSpace();
}
