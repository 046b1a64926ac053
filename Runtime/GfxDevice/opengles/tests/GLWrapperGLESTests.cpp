#include <gtest/gtest.h>

#include <dlfcn.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/GfxDevice/opengles/GLEntryPointLoaderGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/tests/OptionsCommandLine.h"

namespace
{
// A platform that exports the given names (each standing for a distinct function) and lists the given
// extensions; it records every name it was asked for.
class FakeSource : public GLEntryPointSource
{
public:
    FakeSource(std::set<std::string> symbols, std::set<std::string> extensions)
        : m_Symbols(std::move(symbols)), m_Extensions(std::move(extensions))
    {
    }
    void* Symbol(const char* name) override
    {
        asked.emplace_back(name);
        return Find(name);
    }
    void* ExtensionSymbol(const char* name, const char* extension) override
    {
        asked.emplace_back(name);
        return HasExtension(extension) ? Find(name) : nullptr;
    }
    bool HasExtension(const char* extension) override { return m_Extensions.count(extension) != 0; }
    void* Find(const char* name)
    {
        auto found = m_Symbols.find(name);
        return found == m_Symbols.end() ? nullptr : const_cast<std::string*>(&*found);
    }
    bool WasAsked(const char* name) const
    {
        for (const std::string& n : asked)
        {
            if (n == name)
                return true;
        }
        return false;
    }
    std::vector<std::string> asked;

private:
    std::set<std::string> m_Symbols;
    std::set<std::string> m_Extensions;
};

constexpr int kES30 = 2;
} // namespace

TEST(GLEntryPointsGLES, FallbacksFollowTheirExtensionsInOrder)
{
    FakeSource source(
        {"glRenderbufferStorageMultisample", "glRenderbufferStorageMultisampleEXT", "glDrawBuffersEXT",
         "glDrawBuffersNV", "glTexImage3DOES", "glDebugMessageInsertKHR"},
        {"GL_EXT_multisampled_render_to_texture", "GL_EXT_draw_buffers", "GL_NV_draw_buffers", "GL_KHR_debug"});
    GLEntryPointsGLES gl;
    LoadGLEntryPoints(gl, kES30, source);
    // The extension's entry replaces the core one whenever it exists.
    EXPECT_EQ(reinterpret_cast<void*>(gl.glRenderbufferStorageMultisample),
              source.Find("glRenderbufferStorageMultisampleEXT"));
    // With both draw-buffer extensions only the first one's name is tried.
    EXPECT_EQ(reinterpret_cast<void*>(gl.glDrawBuffers), source.Find("glDrawBuffersEXT"));
    EXPECT_FALSE(source.WasAsked("glDrawBuffersNV"));
    // A fallback of an extension the context does not list is not even looked up.
    EXPECT_EQ(gl.glTexImage3D, nullptr);
    EXPECT_FALSE(source.WasAsked("glTexImage3DOES"));
    EXPECT_EQ(reinterpret_cast<void*>(gl.glDebugMessageInsert), source.Find("glDebugMessageInsertKHR"));
    EXPECT_EQ(gl.glActiveTexture, nullptr);
}

TEST(GLEntryPointsGLES, CoreNamesLoadFromTheProcessAndStubsAreNotTrusted)
{
    glestest::EnsureGLESDevice();
    const GLEntryPointsGLES& gl = GetGLESDevice()->GL().gl;
    void* image = dlopen(nullptr, RTLD_LAZY | RTLD_LOCAL);
    EXPECT_EQ(reinterpret_cast<void*>(gl.glActiveTexture), dlsym(image, "glActiveTexture"));
    EXPECT_NE(gl.glDrawElementsInstanced, nullptr);
    // Mesa lists no multisampled render-to-texture extension: the core entry stays, though the loader
    // would hand out a stub for the extension's name.
    EXPECT_EQ(reinterpret_cast<void*>(gl.glRenderbufferStorageMultisample),
              dlsym(image, "glRenderbufferStorageMultisample"));
    EXPECT_EQ(gl.glFramebufferTexture2DMultisample, nullptr);
    EXPECT_EQ(gl.glResolveMultisampleFramebufferAPPLE, nullptr);
    // Listed extensions fill their slots through the driver.
    EXPECT_NE(gl.glDebugMessageInsert, nullptr);
    EXPECT_NE(gl.glLabelObjectEXT, nullptr);
    EXPECT_EQ(gl.glPolygonMode, nullptr);
    dlclose(image);

    OptionsCommandLine noExtensions({"no-extensions"});
    SetCommandLineService(&noExtensions);
    GLEntryPointsGLES bare;
    ProcessGLEntryPointSource source([](void*, const char*) { return false; }, nullptr);
    LoadGLEntryPoints(bare, kES30, source);
    SetCommandLineService(nullptr);
    EXPECT_EQ(bare.glActiveTexture, gl.glActiveTexture);
    EXPECT_EQ(bare.glDebugMessageInsert, nullptr);
    EXPECT_EQ(bare.glLabelObjectEXT, nullptr);
}

TEST(GLWrapperGLES, ExtensionNamesMatchAsWholeEntries)
{
    struct Case
    {
        const char* list;
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"GL_OES_depth24 GL_OES_depth", "GL_OES_depth", true},
        {"GL_OES_depth24", "GL_OES_depth", false},
        {"GL_OES_depth", "GL_OES_depth", true},
        {"XGL_OES_depth GL_A", "GL_OES_depth", false},
        {"GL_A GL_OES_depth GL_B", "GL_OES_depth", true},
        {"", "GL_A", false},
        {"GL_A", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtensionListContains(c.list, c.name), c.found) << c.list << " / " << c.name;
    EXPECT_FALSE(ExtensionListContains(nullptr, "GL_A"));
}

TEST(GLWrapperGLES, QueriesReadTheContext)
{
    glestest::EnsureGLESDevice();
    GLWrapperGLES& wrapper = GetGLESDevice()->GL();
    EXPECT_EQ(GetGLWrapper(), &wrapper);
    EXPECT_TRUE(wrapper.QueryExtension("GL_KHR_debug"));
    EXPECT_FALSE(wrapper.QueryExtension("GL_KHR_deb"));
    const EngineString all = wrapper.GetExtensionString();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.c_str()[0], ' ');
    EXPECT_NE(std::string(all.c_str()).find(" GL_KHR_debug"), std::string::npos);
    EXPECT_STREQ(wrapper.GetDriverString(0).c_str(), "Mesa/X.org");
    EXPECT_EQ(std::string(wrapper.GetDriverString(2).c_str()).rfind("OpenGL ES", 0), 0u);

    OptionsCommandLine noExtensions({"no-extensions"});
    SetCommandLineService(&noExtensions);
    EXPECT_FALSE(wrapper.QueryExtension("GL_KHR_debug"));
    SetCommandLineService(nullptr);

    EXPECT_FALSE(wrapper.SetCurrentContext(kGLNoContext));
    EXPECT_NE(wrapper.GetCurrentContext(), kGLNoContext);
}

TEST(GLWrapperGLES, DebugLabelsReachTheDriver)
{
    glestest::EnsureGLESDevice();
    GLWrapperGLES& wrapper = GetGLESDevice()->GL();
    ASSERT_TRUE(GetGraphicsCapsGLES().hasDebugLabel);
    GLuint texture = 0;
    wrapper.gl.glGenTextures(1, &texture);
    wrapper.BindTextureOnUnit(0, texture, 2);
    wrapper.SetObjectLabel(kGLLabelTexture, texture, "atlas");
    char label[16] = {};
    GLsizei length = 0;
    wrapper.GetObjectLabel(kGLLabelTexture, texture, sizeof(label), &length, label);
    EXPECT_STREQ(label, "atlas");
    EXPECT_EQ(length, 5);
    wrapper.BindTextureOnUnit(0, 0, 2);
    wrapper.gl.glDeleteTextures(1, &texture);
}
