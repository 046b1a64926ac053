#include <gtest/gtest.h>

#include <thread>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Platform/iOS/GLES/EAGLLayer.h"

namespace
{
struct ContextScope
{
    explicit ContextScope(const std::shared_ptr<ios::EAGLContext>& context)
    {
        ios::EAGLContext::SetCurrentContext(context);
    }
    ~ContextScope() { ios::EAGLContext::SetCurrentContext(nullptr); }
};
} // namespace

TEST(EAGLContext, ContextsOfASharegroupShareTheirObjects)
{
    auto first = ios::EAGLContext::Create(ios::kEAGLRenderingAPIOpenGLES3);
    ASSERT_NE(first, nullptr);
    auto second = ios::EAGLContext::Create(first->API(), first->Sharegroup());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Sharegroup(), first->Sharegroup());
    // A context of another API cannot join the group.
    EXPECT_EQ(ios::EAGLContext::Create(ios::kEAGLRenderingAPIOpenGLES2, first->Sharegroup()), nullptr);
    EXPECT_EQ(ios::EAGLContext::Create(1), nullptr);

    GLuint texture = 0;
    {
        ContextScope scope(first);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        EXPECT_EQ(glIsTexture(texture), GL_TRUE);
    }
    ContextScope scope(second);
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);
}

// Mesa makes OpenGL ES 3.2 contexts; members of a group come at the root's version.
TEST(EAGLContext, OpenGLES3ContextsComeAtTheHighestMinorVersionTheDriverMakes)
{
    auto root = ios::EAGLContext::Create(ios::kEAGLRenderingAPIOpenGLES3);
    ASSERT_NE(root, nullptr);
    auto member = ios::EAGLContext::Create(root->API(), root->Sharegroup());
    ASSERT_NE(member, nullptr);
    for (const auto& context : {root, member})
    {
        ContextScope scope(context);
        GLint major = 0;
        GLint minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        EXPECT_EQ(major, 3);
        EXPECT_GE(minor, 1);
    }
}

TEST(EAGLContext, TheCurrentContextBelongsToTheThread)
{
    auto context = ios::EAGLContext::Create(ios::kEAGLRenderingAPIOpenGLES3);
    ASSERT_TRUE(ios::EAGLContext::SetCurrentContext(context));
    EXPECT_EQ(ios::EAGLContext::CurrentContext(), context);
    std::shared_ptr<ios::EAGLContext> seenElsewhere = context;
    std::thread([&] { seenElsewhere = ios::EAGLContext::CurrentContext(); }).join();
    EXPECT_EQ(seenElsewhere, nullptr);
    ios::EAGLContext::SetCurrentContext(nullptr);
    EXPECT_EQ(ios::EAGLContext::CurrentContext(), nullptr);
}

TEST(EAGLContext, PresentingALayerRenderbufferMakesItsPixelsThePresentedFrame)
{
    auto context = ios::EAGLContext::Create(ios::kEAGLRenderingAPIOpenGLES3);
    ContextScope scope(context);
    ios::EAGLLayer layer;
    layer.SetBounds({0.0, 0.0, 3.0, 2.0});
    layer.SetContentsScale(2.0);
    EXPECT_EQ(layer.CopyPresentedFrame().sequence, 0u);

    GLuint renderbuffer = 0, framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    ASSERT_TRUE(context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, &layer));
    GLint width = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    EXPECT_EQ(width, 6);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    ASSERT_TRUE(context->PresentRenderbuffer(GL_RENDERBUFFER));
    const ios::PresentedFrame frame = layer.CopyPresentedFrame();
    EXPECT_EQ(frame.sequence, 1u);
    ASSERT_EQ(frame.width, 6);
    ASSERT_EQ(frame.height, 4);
    for (size_t i = 0; i < frame.rgba.size(); i += 4)
    {
        EXPECT_EQ(frame.rgba[i], 255);
        EXPECT_EQ(frame.rgba[i + 1], 0);
        EXPECT_EQ(frame.rgba[i + 2], 255);
    }
    // The application's read binding survives the present.
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    EXPECT_EQ(static_cast<GLuint>(read), framebuffer);

    // A detached renderbuffer presents nothing.
    ASSERT_TRUE(context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, nullptr));
    EXPECT_FALSE(context->PresentRenderbuffer(GL_RENDERBUFFER));
}

// The present leaves the pixels in the renderbuffer; they are read when asked for, or just before new
// storage would drop them, and the read leaves the application's pack state as it was.
TEST(EAGLContext, APresentedFrameIsReadOnDemandAndSurvivesNewStorage)
{
    auto context = ios::EAGLContext::Create(ios::kEAGLRenderingAPIOpenGLES3);
    ContextScope scope(context);
    ios::EAGLLayer layer;
    layer.SetBounds({0.0, 0.0, 4.0, 2.0});
    GLuint renderbuffer = 0, framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    ASSERT_TRUE(context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, &layer));
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    // The top row green, the bottom one blue: the frame holds its rows top-down.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 4, 1);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 1, 4, 1);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    ASSERT_TRUE(context->PresentRenderbuffer(GL_RENDERBUFFER));
    EXPECT_EQ(layer.PresentedSequence(), 1u);

    // New storage of another size: the frame presented before it is still the one shown.
    layer.SetBounds({0.0, 0.0, 2.0, 2.0});
    ASSERT_TRUE(context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, &layer));
    const ios::PresentedFrame frame = layer.CopyPresentedFrame();
    ASSERT_EQ(frame.width, 4);
    ASSERT_EQ(frame.height, 2);
    ASSERT_EQ(frame.rgba.size(), 4u * 2u * 4u);
    EXPECT_EQ(frame.rgba[1], 255);
    EXPECT_EQ(frame.rgba[2], 0);
    EXPECT_EQ(frame.rgba[4 * 4 + 1], 0);
    EXPECT_EQ(frame.rgba[4 * 4 + 2], 255);
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
