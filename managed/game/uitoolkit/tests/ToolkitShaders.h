#pragma once
#include <memory>
#include <vector>

namespace Game
{
// Engine shaders under the given names for as long as the object lives, found by the managed shader
// lookup as the content's shaders are; none of them draws, they only stand for their names.
class ToolkitShaders
{
public:
    explicit ToolkitShaders(const std::vector<const char*>& names);
    ~ToolkitShaders();
    ToolkitShaders(const ToolkitShaders&) = delete;
    ToolkitShaders& operator=(const ToolkitShaders&) = delete;

private:
    struct Registry;
    std::unique_ptr<Registry> m_Registry;
};
} // namespace Game
