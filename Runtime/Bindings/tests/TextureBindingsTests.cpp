#include <gtest/gtest.h>

#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "managed/engine/Vector2.h"

namespace
{
class TextureApi : public EngineApiTest
{
};

template <class Function> Function Resolve(const char* name)
{
    return reinterpret_cast<Function>(pravix::ResolveInternalCall(name));
}
} // namespace

// Scripts reach a texture's sampling settings and sizes by their internal-call names; the setters go
// through the texture's own, which apply the settings when the value changes.
TEST_F(TextureApi, SettingsAndSizesAnswerByTheirInternalCallNames)
{
    RegisterAllInternalCalls();
    Texture2D* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    ASSERT_TRUE(texture->InitTexture(8, 4, kTexFormatRGBA32, 0, 1, -1, nullptr));
    pravix::Object* managed = GetOrCreateManagedWrapper(texture);
    ASSERT_NE(managed, nullptr);

    const auto setFilter = Resolve<void (*)(pravix::Object*, int32_t)>("TessalyEngine.Texture::set_filterMode");
    const auto setWrap = Resolve<void (*)(pravix::Object*, int32_t)>("TessalyEngine.Texture::set_wrapMode");
    const auto getWrap = Resolve<int32_t (*)(pravix::Object*)>("TessalyEngine.Texture::get_wrapMode");
    const auto texelSize =
        Resolve<void (*)(pravix::Object*, TessalyEngine::Vector2*)>("TessalyEngine.Texture::INTERNAL_get_texelSize");
    const auto width = Resolve<int32_t (*)(pravix::Object*)>("TessalyEngine.Texture::Internal_GetWidth");
    const auto height = Resolve<int32_t (*)(pravix::Object*)>("TessalyEngine.Texture::Internal_GetHeight");
    ASSERT_TRUE(setFilter && setWrap && getWrap && texelSize && width && height);

    setFilter(managed, 0);
    EXPECT_EQ(texture->GetSettings().m_FilterMode, 0);
    EXPECT_EQ(getWrap(managed), 0);
    setWrap(managed, 1);
    EXPECT_EQ(texture->GetSettings().m_WrapMode, 1);
    EXPECT_EQ(getWrap(managed), 1);
    EXPECT_EQ(width(managed), 8);
    EXPECT_EQ(height(managed), 4);
    TessalyEngine::Vector2 size;
    texelSize(managed, &size);
    EXPECT_FLOAT_EQ(size.x, 1.0f / 8.0f);
    EXPECT_FLOAT_EQ(size.y, 1.0f / 4.0f);

    texture->CleanupBeforeDestroy();
    Object::DestroyAndFree(texture);
}
