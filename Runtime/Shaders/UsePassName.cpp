#include "Runtime/Shaders/UsePassName.h"

bool UsePassName::Split(const EngineString& useName, UsePassName& out)
{
    const size_t slash = useName.find_last_of('/');
    if (slash == EngineString::npos || slash == 0 || slash > kMaxShaderNameLength)
        return false;
    out.shaderName.assign(useName.c_str(), slash);
    out.passName.assign(useName.c_str() + slash + 1, useName.size() - slash - 1);
    return true;
}
