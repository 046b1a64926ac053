#include "Runtime/Core/Services/ColorSpaceService.h"

namespace colorspaceservice
{
const ActiveColorSpaceProvider* s_Provider = nullptr;
}

void SetActiveColorSpaceProvider(const ActiveColorSpaceProvider* provider)
{
    colorspaceservice::s_Provider = provider;
}

int ActiveColorSpaceSetting()
{
    const ActiveColorSpaceProvider* provider = colorspaceservice::s_Provider;
    if (provider == nullptr || !provider->HasPlayerSettings())
        return -1;
    return provider->ActiveColorSpace();
}
