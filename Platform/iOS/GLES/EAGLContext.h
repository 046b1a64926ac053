#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <memory>

namespace ios
{
class EAGLLayer;
class EAGLSharegroup;

enum EAGLRenderingAPI
{
    kEAGLRenderingAPIOpenGLES2 = 2,
    kEAGLRenderingAPIOpenGLES3 = 3,
};

// A GL ES rendering context over EGL (a pbuffer display, no window system). Contexts of one
// sharegroup share their GL objects. Each thread has its own current context; a context is current
// on at most one thread at a time.
class EAGLContext : public std::enable_shared_from_this<EAGLContext>
{
public:
    // Null when the device cannot make a context of the API (or the sharegroup is of another API).
    static std::shared_ptr<EAGLContext> Create(int api, std::shared_ptr<EAGLSharegroup> sharegroup = nullptr);
    ~EAGLContext();
    EAGLContext(const EAGLContext&) = delete;
    EAGLContext& operator=(const EAGLContext&) = delete;

    int API() const { return m_API; }
    // Unique for the process's lifetime, unlike the object's address.
    uint64_t Serial() const { return m_Serial; }
    const std::shared_ptr<EAGLSharegroup>& Sharegroup() const { return m_Sharegroup; }

    // Null clears the calling thread's context. False when the context cannot be made current.
    static bool SetCurrentContext(const std::shared_ptr<EAGLContext>& context);
    static std::shared_ptr<EAGLContext> CurrentContext();

    // Gives the renderbuffer bound to `target` the layer's storage (its pixel size, RGBA8); a null layer
    // detaches the storage. This context must be current. The layer must stay alive while attached.
    bool RenderbufferStorageFromDrawable(GLenum target, EAGLLayer* layer);
    // Shows the bound renderbuffer's pixels in its layer. This context must be current.
    bool PresentRenderbuffer(GLenum target);
    // Reads a renderbuffer's pixels (RGBA8, rows bottom-up) into `rgba`; for a layer reading the frame
    // it was presented. This context must be current; the application's read binding is kept.
    bool ReadRenderbuffer(GLuint renderbuffer, int width, int height, uint8_t* rgba);

private:
    struct Drawable
    {
        EAGLLayer* layer;
        int width;
        int height;
    };

    EAGLContext() = default;

    int m_API = 0;
    uint64_t m_Serial = 0;
    std::shared_ptr<EAGLSharegroup> m_Sharegroup;
    void* m_Context = nullptr;
    void* m_Surface = nullptr;
    GLuint m_PresentFramebuffer = 0;
    std::map<GLuint, Drawable> m_Drawables;
};
} // namespace ios
