#pragma once
#include <vector>

class Shader;

namespace uitest
{
// The shader assets the content tool wrote for these tests, loaded as the player loads them: the error
// shader first, found as start-up finds it, then "UI/Default" and "UI/DefaultETC1". The global shader
// state lives as long.
class ShaderAssets
{
public:
    ShaderAssets();
    ~ShaderAssets();
    ShaderAssets(const ShaderAssets&) = delete;
    ShaderAssets& operator=(const ShaderAssets&) = delete;

    Shader& UIDefault() const { return *m_UIDefault; }
    Shader& UIDefaultETC1() const { return *m_UIDefaultETC1; }

private:
    Shader* Load(const char* name);

    std::vector<Shader*> m_Shaders;
    Shader* m_UIDefault = nullptr;
    Shader* m_UIDefaultETC1 = nullptr;
};
} // namespace uitest
