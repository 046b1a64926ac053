#include "Runtime/GfxDevice/opengles/TextureBlitterGLES.h"

#include <optional>
#include <string>

#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/DeviceStateApplyGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

namespace
{
// One triangle over the clip square, texture coordinates 0..1 inside it: x, y, u, v.
const float kTriangle[12] = {-1.0f, 3.0f, 0.0f, 2.0f, -1.0f, -1.0f, 0.0f, 0.0f, 3.0f, -1.0f, 2.0f, 0.0f};
const uint16_t kTriangleIndices[3] = {0, 1, 2};

constexpr int kCopyToSystemSurfaceVariant = 0;
std::optional<TextureBlitterGLES> s_SharedBlitter;

const char* const kES2Defines = "#define ATTRIBUTE_IN attribute\n#define VARYING_IN varying\n#define VARYING_OUT "
                                "varying\n#define FRAG_COLOR gl_FragColor\n#define SAMPLE_TEXTURE_2D texture2D\n";
const char* const kES3Defines = "#define ATTRIBUTE_IN in\n#define VARYING_IN in\n#define VARYING_OUT out\n#define "
                                "DECLARE_FRAG_COLOR out vec4 fragColor\n#define FRAG_COLOR fragColor\n#define "
                                "SAMPLE_TEXTURE_2D texture\n";
const char* const kVertexFormat =
    "%s\n%s\nprecision highp float;\nATTRIBUTE_IN vec4 vertex;\nuniform vec4 uvOffsetAndScale;\nVARYING_OUT vec2 "
    "texCoord;\nvoid main()\n{\n    gl_Position = vec4(vertex.xy, 0.0, 1.0);\n    texCoord = vertex.zw * "
    "uvOffsetAndScale.zw + uvOffsetAndScale.xy;\n}\n";
const char* const kFragmentFormat =
    "%s\n%s\nprecision mediump float;\nVARYING_IN vec2 texCoord;\n#ifdef DECLARE_FRAG_COLOR\n    "
    "DECLARE_FRAG_COLOR;\n#endif\nuniform sampler2D tex;\n%svoid main()\n{\n    vec4 c = SAMPLE_TEXTURE_2D(tex, "
    "texCoord);\n    FRAG_COLOR = %s;\n}\n";
// The depth variant writes the texture's first channel as the fragment's depth and no colour.
const char* const kDepthFragmentFormat = "%s\n%s\nprecision highp float;\nVARYING_IN vec2 texCoord;\nuniform highp "
                                         "sampler2D tex;\nvoid main()\n{\n    gl_FragDepth = SAMPLE_TEXTURE_2D(tex, "
                                         "texCoord).r;\n}\n";
const char* const kLinearToSRGB = "vec3 LinearToSRGB(vec3 c)\n{\n    return mix(c * 12.92, pow(c, vec3(0.41666)) * "
                                  "1.055 - vec3(0.055), step(vec3(0.003130), c));\n}\n";
} // namespace

bool TextureBlitterGLES::Init(GfxDeviceGLES& device, int variant, bool sRGB)
{
    if (m_Program != 0)
        return true;
    GLWrapperGLES& gl = device.GL();
    const int level = gl.Level();
    const char* version = level == kGLESLevelES20      ? ""
                          : level <= kGLESLevelES31AEP ? "#version 300 es"
                                                       : "#version 150";
    const char* defines = level == kGLESLevelES20 ? kES2Defines : kES3Defines;
    const char* output = variant == 0 ? (sRGB ? "vec4(LinearToSRGB(c.rgb), 1.0)" : "vec4(c.rgb, 1.0)")
                                      : (sRGB ? "vec4(LinearToSRGB(c.rgb), c.a)" : "c");
    const std::string vertexSource = FormatToString(kVertexFormat, version, defines);
    const bool depth = variant == kDepthCopyVariant;
    // Writing the fragment's depth needs OpenGL ES 3.
    if (depth && level == kGLESLevelES20)
        return false;
    const std::string fragmentSource =
        depth ? FormatToString(kDepthFragmentFormat, version, defines)
              : FormatToString(kFragmentFormat, version, defines, sRGB ? kLinearToSRGB : "", output);

    GLuint vertex = gl.CreateShader(kGLStageVertex, vertexSource.c_str());
    GLuint fragment = gl.CreateShader(kGLStageFragment, fragmentSource.c_str());
    GLuint program = gl.CreateGraphicsProgram(vertex, 0, 0, 0, fragment);
    gl.gl.glBindAttribLocation(program, 0, "vertex");
    gl.LinkProgram(program);
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    // A program that does not link would draw nothing while the caller believes the copy made.
    if (program == 0 || program == kGLInvalidName || !gl.CheckProgram(program))
        return false;
    m_Program = program;
    m_TextureLocation = gl.gl.glGetUniformLocation(m_Program, "tex");
    m_OffsetScaleLocation = gl.gl.glGetUniformLocation(m_Program, "uvOffsetAndScale");
    m_VertexBuffer = gl.CreateBuffer(kGLBufferArray, sizeof(kTriangle), kTriangle, GL_STATIC_DRAW);
    m_IndexBuffer = gl.CreateBuffer(kGLBufferElementArray, sizeof(kTriangleIndices), kTriangleIndices, GL_STATIC_DRAW);

    m_DepthState =
        device.CreateDepthState(depth ? DepthStateDesc{1, kCompareAlways} : DepthStateDesc{0, kCompareDisabled});
    m_StencilState = device.CreateStencilState(DefaultStencilStateDesc());
    m_BlendState = device.CreateBlendState(DefaultBlendStateDesc());
    m_RasterState = device.CreateRasterState(RasterStateDesc{0, 0, 0.0f});
    return true;
}

void TextureBlitterGLES::Destroy(GfxDeviceGLES& device)
{
    GLWrapperGLES& gl = device.GL();
    if (m_Program != 0)
        gl.DeleteProgram(m_Program);
    if (m_VertexBuffer != 0)
        gl.DeleteBuffer(m_VertexBuffer);
    if (m_IndexBuffer != 0)
        gl.DeleteBuffer(m_IndexBuffer);
    m_Program = m_VertexBuffer = m_IndexBuffer = 0;
    m_TextureLocation = m_OffsetScaleLocation = -1;
    m_DepthState = nullptr;
    m_StencilState = nullptr;
    m_BlendState = nullptr;
    m_RasterState = nullptr;
}

void TextureBlitterGLES::Blit(GfxDeviceGLES& device, TextureID texture)
{
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    BlitWithRect(device, texture, whole);
}

void TextureBlitterGLES::BlitWithRect(GfxDeviceGLES& device, TextureID texture, const float uvOffsetAndScale[4])
{
    if (m_Program == 0)
        return;
    // The copy lands in the device's current targets.
    device.BeginTargetPass();
    GLWrapperGLES& gl = device.GL();
    ApplyProgram(gl, device.State().matrixDirty, m_Program, false, 0);
    constexpr int kFloatFormat = 0;
    gl.VertexAttribPointer(0, m_VertexBuffer, kGLAttribFloat, 4, kFloatFormat, 0, 0);
    gl.BindElementArrayBuffer(m_IndexBuffer);
    const TextureRecordGLES* record = device.FindTextureRecord(texture);
    ApplyTexture(gl, device.TextureUnits(), record ? record->name : 0, kTexDim2D, 0, kSamplerTextureOwn);
    gl.gl.glUniform1i(m_TextureLocation, 0);
    gl.gl.glUniform4fv(m_OffsetScaleLocation, 1, uvOffsetAndScale);
    device.SetBlendState(m_BlendState);
    device.SetDepthState(m_DepthState);
    device.SetStencilState(m_StencilState, 0);
    device.SetRasterState(m_RasterState);
    gl.DrawElements(kPrimitiveTriangles, 0, 3, 0, 1);
    gl.BindElementArrayBuffer(0);
}

void TextureBlitterGLES::BlitRegion(GfxDeviceGLES& device, int sourceWidth, int sourceHeight, TextureID texture,
                                    int sourceX, int sourceY, int sourceW, int sourceH, int destX, int destY, int destW,
                                    int destH)
{
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return;
    const float width = float(sourceWidth);
    const float height = float(sourceHeight);
    const float offsetScale[4] = {float(sourceX) / width, float(sourceY) / height, float(sourceW) / width,
                                  float(sourceH) / height};
    RenderStateGLES& state = device.RenderState();
    const bool scissorEnabled = state.IsScissorEnabled();
    const RectInt scissor = state.GetScissorRect();
    const RectInt viewport = state.GetViewport();
    device.SetViewport(RectInt{destX, destY, destW, destH});
    device.DisableScissor();
    BlitWithRect(device, texture, offsetScale);
    device.SetViewport(viewport);
    if (scissorEnabled)
        device.SetScissorRect(scissor);
}

TextureBlitterGLES& SharedTextureBlitter(GfxDeviceGLES& device)
{
    if (!s_SharedBlitter)
        s_SharedBlitter.emplace();
    const bool sRGB = EngineUsesLinearColorSpace() && GraphicsCapsInstance()->hasSRGBReadWrite;
    s_SharedBlitter->Init(device, kCopyToSystemSurfaceVariant, sRGB);
    return *s_SharedBlitter;
}

void DestroySharedTextureBlitter(GfxDeviceGLES& device)
{
    if (s_SharedBlitter)
        s_SharedBlitter->Destroy(device);
    s_SharedBlitter.reset();
}

void ForgetSharedTextureBlitter()
{
    // Its state objects belong to the device going, so a later device makes it afresh.
    s_SharedBlitter.reset();
}
