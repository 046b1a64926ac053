#include <gtest/gtest.h>

#include <string>

#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"

using namespace UI;

// Without the shaders (no registry, no error shader) the materials still exist, without a shader.
TEST(CanvasMaterials, TheSharedMaterialsAreMadeOnceHiddenAndNamed)
{
    struct Case
    {
        Material* (*get)();
        const char* name;
    };
    const Case cases[] = {{&Canvas::GetDefaultCanvasMaterial, "Default UI Material"},
                          {&Canvas::GetETC1SupportedCanvasMaterial, "ETC1 Supported UI Material"}};
    for (const Case& c : cases)
    {
        Material* material = c.get();
        ASSERT_NE(material, nullptr) << c.name;
        EXPECT_EQ(std::string(material->GetName()), c.name);
        EXPECT_EQ(material->GetHideFlags(), 61u);
        EXPECT_EQ(c.get(), material) << "shared";
        Object::DestroyAndFree(material);
        Material* again = c.get();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(std::string(again->GetName()), c.name) << "made again once destroyed";
    }
    EXPECT_NE(Canvas::GetDefaultCanvasMaterial(), Canvas::GetETC1SupportedCanvasMaterial());
}
