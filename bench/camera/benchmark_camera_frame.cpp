#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestMesh.h"
#include "Runtime/Graphics/Renderer/IntermediateRenderer.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "bench/camera/BenchMeshRenderer.h"
#include "bench/camera/CameraBenchStartup.h"

namespace cameraframebench
{
// The test device's 80 × 120 target, covered by a grid of 1,000 quads of 2 × 4.8 pixels: 40 columns, 25
// rows, each two triangles in a buffer of its own on each side.
constexpr int kQuads = 1000;
constexpr int kColumns = 40;
constexpr float kQuadWidth = 2.0f;
constexpr float kQuadHeight = 4.8f;

// The engine's side: one camera over the quads, their renderers re-added each frame as a frame's
// intermediate renderers are; the reference draws the same buffers with the shader's GLSL through GL.
struct Scene
{
    static Scene& Get()
    {
        static Scene scene;
        return scene;
    }

    GfxDeviceGLES* device = nullptr;
    Shader* shader = nullptr;
    Material* material = nullptr;
    Camera* camera = nullptr;
    std::vector<std::unique_ptr<glestest::Mesh>> meshes;
    std::vector<AABB> bounds;
    GLuint program = 0;
    GLint mvpLocation = -1;
    GLint colorLocation = -1;
    std::vector<GLuint> vertexBuffers;
    GLuint indexBuffer = 0;

private:
    Scene()
    {
        StartCameraBenchModules();
        device = glestest::DrawIntoMainTarget();
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        if (CameraListInstance() == nullptr)
            CreateCameraList();
        GlobalShaderState::Create();
        shader = LoadBenchShader("UnlitColor.shader");
        material = Material::CreateFromShader(*shader, 0);
        FastPropertyName color;
        color.AssignFromName("_Color");
        material->SetColorProperty(color.index, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
        MakeCamera();
        for (int i = 0; i < kQuads; ++i)
        {
            const float x0 = (i % kColumns) * kQuadWidth - 40.0f, y0 = (i / kColumns) * kQuadHeight - 60.0f;
            std::vector<glestest::Vertex> vertices = {glestest::At(x0, y0), glestest::At(x0 + kQuadWidth, y0),
                                                      glestest::At(x0 + kQuadWidth, y0 + kQuadHeight),
                                                      glestest::At(x0, y0 + kQuadHeight)};
            for (glestest::Vertex& vertex : vertices)
                vertex.z = 10.0f;
            meshes.push_back(std::make_unique<glestest::Mesh>(vertices, glestest::kClockwiseQuad));
            GLuint buffer = 0;
            glGenBuffers(1, &buffer);
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(glestest::Vertex)), vertices.data(),
                         GL_STATIC_DRAW);
            vertexBuffers.push_back(buffer);
            bounds.push_back(AABB(Vector3f(x0 + kQuadWidth / 2, y0 + kQuadHeight / 2, 10.0f),
                                  Vector3f(kQuadWidth / 2, kQuadHeight / 2, 0.5f)));
        }
        glGenBuffers(1, &indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(glestest::kClockwiseQuad.size() * sizeof(uint16_t)),
                     glestest::kClockwiseQuad.data(), GL_STATIC_DRAW);
        MakeReferenceProgram();
        device->ResetCachedState();
    }

    void MakeCamera()
    {
        camera = NewMainTargetCamera();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(60.0f);
    }

    static GLuint Compile(GLenum stage, const std::string& source, const char* define)
    {
        const size_t line = source.find('\n') + 1;
        const std::string text = source.substr(0, line) + "#define " + define + "\n" + source.substr(line);
        const char* code = text.c_str();
        const GLuint shaderObject = glCreateShader(stage);
        glShaderSource(shaderObject, 1, &code, nullptr);
        glCompileShader(shaderObject);
        return shaderObject;
    }

    void MakeReferenceProgram()
    {
        const std::string source = "#version 300 es\nuniform highp mat4 glstate_matrix_mvp;\nuniform lowp vec4 "
                                   "_Color;\n#ifdef VERTEX\nin highp vec4 _glesVertex;\nvoid main()\n{\n    "
                                   "gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n#ifdef "
                                   "FRAGMENT\nout lowp vec4 fragment;\nvoid main() { fragment = _Color; }\n#endif\n";
        program = glCreateProgram();
        glAttachShader(program, Compile(GL_VERTEX_SHADER, source, "VERTEX"));
        glAttachShader(program, Compile(GL_FRAGMENT_SHADER, source, "FRAGMENT"));
        glBindAttribLocation(program, 0, "_glesVertex");
        glLinkProgram(program);
        mvpLocation = glGetUniformLocation(program, "glstate_matrix_mvp");
        colorLocation = glGetUniformLocation(program, "_Color");
    }
};

void BM_CameraFrameLlvmpipe(benchmark::State& state)
{
    Scene& scene = Scene::Get();
    IntermediateRendererList& renderers = GetRendererScene()->GetIntermediateRenderers();
    scene.device->ResetCachedState();
    // The binary's other cameras stay out of this frame, and this one out of theirs.
    scene.camera->SetEnabled(true);
    for (auto _ : state)
    {
        for (int i = 0; i < kQuads; ++i)
            renderers.Add(new BenchMeshRenderer(*scene.meshes[i], scene.material->GetInstanceID(), scene.bounds[i]));
        CameraListInstance()->RenderOnscreenCameras(0);
        renderers.Truncate(0);
        scene.device->FinishRendering();
    }
    scene.camera->SetEnabled(false);
    state.SetItemsProcessed(state.iterations() * kQuads);
}

// The same triangles, each quad in a GL buffer of its own: the least GL a frame of them takes, the program
// and its two values once, then per quad its buffer, its attribute and its draw.
void BM_RawGLESQuadsLlvmpipe(benchmark::State& state)
{
    Scene& scene = Scene::Get();
    Matrix4x4f mvp;
    mvp.MakeOrthographic(-40.0f, 40.0f, -60.0f, 60.0f, -100.0f, 100.0f);
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (auto _ : state)
    {
        glViewport(0, 0, 80, 120);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(scene.program);
        glUniformMatrix4fv(scene.mvpLocation, 1, GL_FALSE, mvp.GetPtr());
        glUniform4fv(scene.colorLocation, 1, color);
        glBindVertexArray(0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.indexBuffer);
        glEnableVertexAttribArray(0);
        for (GLuint buffer : scene.vertexBuffers)
        {
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glestest::Vertex), nullptr);
            glDrawElements(GL_TRIANGLES, GLsizei(glestest::kClockwiseQuad.size()), GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}

BENCHMARK(BM_CameraFrameLlvmpipe)->UseRealTime();
BENCHMARK(BM_RawGLESQuadsLlvmpipe)->UseRealTime();
} // namespace cameraframebench
