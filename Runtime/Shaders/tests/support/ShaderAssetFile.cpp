#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"

#include <gtest/gtest.h>

#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Shaders/Shader.h"

Shader* ReadShaderAssetFile(const std::string& path)
{
    SerializedFile* file = new SerializedFile();
    const int opened = file->InitializeRead(path.c_str(), 1 << 16, 0, 0, -1);
    auto* shader = static_cast<Shader*>(
        Object::Produce(Shader::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectFromNonMainThread));
    if (opened == 0)
        file->ReadObject(1, 1, true, nullptr, nullptr, *shader);
    file->Release();
    EXPECT_EQ(opened, 0) << path;
    shader->PostLoadPrepare();
    shader->AwakeAfterLoad(kDidLoadThreaded);
    return shader;
}
