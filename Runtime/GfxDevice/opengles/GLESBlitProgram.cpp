#include "Runtime/GfxDevice/opengles/GLESBlitProgram.h"

#include "Platform/iOS/GLES/GLObjects.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

namespace
{
// GLSL ES 1.00 runs on both context APIs.
const char* const kVertexSource = "#version 100\n"
                                  "attribute vec2 a_Position;\n"
                                  "uniform vec4 u_OffsetScale;\n"
                                  "varying vec2 v_UV;\n"
                                  "void main() {\n"
                                  "    v_UV = u_OffsetScale.xy + (a_Position * 0.5 + 0.5) * u_OffsetScale.zw;\n"
                                  "    gl_Position = vec4(a_Position, 0.0, 1.0);\n"
                                  "}\n";

const char* const kFragmentSource = "#version 100\n"
                                    "precision mediump float;\n"
                                    "uniform sampler2D u_Texture;\n"
                                    "varying vec2 v_UV;\n"
                                    "void main() { gl_FragColor = texture2D(u_Texture, v_UV); }\n";

// The engine renders linear values; the system buffer shows sRGB.
const char* const kFragmentSourceSRGB = "#version 100\n"
                                        "precision mediump float;\n"
                                        "uniform sampler2D u_Texture;\n"
                                        "varying vec2 v_UV;\n"
                                        "vec3 ToSRGB(vec3 c) {\n"
                                        "    vec3 low = c * 12.92;\n"
                                        "    vec3 high = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;\n"
                                        "    return mix(low, high, step(vec3(0.0031308), c));\n"
                                        "}\n"
                                        "void main() {\n"
                                        "    vec4 c = texture2D(u_Texture, v_UV);\n"
                                        "    gl_FragColor = vec4(ToSRGB(c.rgb), c.a);\n"
                                        "}\n";

GLuint Compile(GLenum type, const char* source)
{
    GLuint shader = ios::CreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        ErrorString(FormatToString("Back-buffer blit shader failed to compile: %s", log).c_str());
    }
    return shader;
}
} // namespace

bool CreateBackbufferBlitProgram(GLESBlitProgram& blit, int textureUnit, bool linearColorSpace)
{
    ReleaseBackbufferBlitProgram(blit);
    blit.vertexShader = Compile(GL_VERTEX_SHADER, kVertexSource);
    blit.fragmentShader = Compile(GL_FRAGMENT_SHADER, linearColorSpace ? kFragmentSourceSRGB : kFragmentSource);
    blit.program = ios::CreateProgram();
    glAttachShader(blit.program, blit.vertexShader);
    glAttachShader(blit.program, blit.fragmentShader);
    glBindAttribLocation(blit.program, 0, "a_Position");
    glLinkProgram(blit.program);
    GLint linked = GL_FALSE;
    glGetProgramiv(blit.program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        ErrorString("Back-buffer blit program failed to link");
        ReleaseBackbufferBlitProgram(blit);
        return false;
    }
    blit.textureLocation = glGetUniformLocation(blit.program, "u_Texture");
    blit.offsetScaleLocation = glGetUniformLocation(blit.program, "u_OffsetScale");
    blit.textureUnit = static_cast<GLuint>(textureUnit);
    blit.linearColorSpace = linearColorSpace;
    return true;
}

void ReleaseBackbufferBlitProgram(GLESBlitProgram& blit)
{
    if (blit.program)
        glDeleteProgram(blit.program);
    if (blit.vertexShader)
        glDeleteShader(blit.vertexShader);
    if (blit.fragmentShader)
        glDeleteShader(blit.fragmentShader);
    blit = GLESBlitProgram();
}

void GLESCopyProgramDraw(const GLESBlitProgram& blit, GfxDeviceGLES& device, TextureID texture)
{
    const TextureRecordGLES* entry = device.FindTextureRecord(texture);
    if (!blit.program || !entry || entry->name == 0 || entry->dimension != kTexDim2D)
        return;
    static const GLfloat kQuad[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

    // The copy lands in the device's current targets.
    device.BeginTargetPass();
    GLWrapperGLES& gl = device.GL();
    gl.Disable(kGLCapDepthTest);
    gl.Disable(kGLCapBlend);
    gl.SetCullMode(kGLCullOff);
    gl.Disable(kGLCapScissorTest);
    gl.UseProgram(blit.program, false);
    gl.BindTextureOnUnit(static_cast<int>(blit.textureUnit), entry->name, kTexDim2D);
    gl.gl.glUniform1i(blit.textureLocation, static_cast<GLint>(blit.textureUnit));
    const GLfloat offsetScale[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    gl.gl.glUniform4fv(blit.offsetScaleLocation, 1, offsetScale);
    // Client-side vertices: the default vertex array of both APIs takes them.
    constexpr int kFloatFormat = 0;
    gl.VertexAttribPointer(0, 0, kGLAttribFloat, 2, kFloatFormat, 0, reinterpret_cast<uintptr_t>(kQuad));
    gl.DrawArrays(kPrimitiveTriangleStrip, 0, 4, 1);
    gl.DisableVertexAttrib(0);
    GfxDeviceStats& stats = device.GetFrameStats();
    ++stats.drawCalls;
    stats.AddDrawRange(kPrimitiveTriangleStrip, 4, 4, 0);
}
