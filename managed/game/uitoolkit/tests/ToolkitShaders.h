#pragma once
#include <memory>
#include <span>
#include <vector>

class Shader;

namespace Game
{
// Engine shaders found by the managed shader lookup as the content's shaders are, for as long as the
// object lives, which destroys them.
class ToolkitShaders
{
public:
    // New shaders under the names; none of them draws, they only stand for their names.
    explicit ToolkitShaders(const std::vector<const char*>& names);
    // Shaders read from asset files, under their own names.
    explicit ToolkitShaders(std::span<Shader* const> shaders);
    ~ToolkitShaders();
    ToolkitShaders(const ToolkitShaders&) = delete;
    ToolkitShaders& operator=(const ToolkitShaders&) = delete;

private:
    void Register(std::vector<Shader*> shaders);

    struct Registry;
    std::unique_ptr<Registry> m_Registry;
};
} // namespace Game
