#include "Runtime/Shaders/ShaderErrors.h"

#include <tuple>

bool ShaderErrorRecord::operator<(const ShaderErrorRecord& other) const
{
    return std::tie(warning, file, platform, line, message) <
           std::tie(other.warning, other.file, other.platform, other.line, other.message);
}
