#pragma once
#include <vector>

class Shader;

namespace uitest
{
// The shader assets the content tool wrote for these tests, loaded as the player loads them: the error
// shader first, found as start-up finds it, then "UI/Default". The global shader state lives as long.
class ShaderAssets
{
public:
    ShaderAssets();
    ~ShaderAssets();
    ShaderAssets(const ShaderAssets&) = delete;
    ShaderAssets& operator=(const ShaderAssets&) = delete;

    Shader& UIDefault() const { return *m_UIDefault; }

private:
    Shader* Load(const char* name);

    std::vector<Shader*> m_Shaders;
    Shader* m_UIDefault = nullptr;
};
} // namespace uitest
