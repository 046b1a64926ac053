#pragma once
#include <cstdint>
#include <iterator>
#include <string>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/opengles/GLEntryPointsGLES.h"

class ConstantBufferSetGLES;

// The stage texts of one combined GLSL program text.
struct GlslSourceStagesGLES
{
    std::string vertex;
    std::string fragment;
    std::string geometry;
    std::string hull;
    std::string domain;
};

// Splits a combined text: each stage sits in its "#ifdef <STAGE>" block, and what is outside every block is
// prepended to each stage.
GlslSourceStagesGLES SplitGlslSource(const std::string& source);

// The fragment stage's device patch: a default float precision where the text sets none (ES levels only),
// then the Adreno define.
std::string PatchFragmentSource(const std::string& text, int level, bool highpFragment, bool adreno);
std::string InsertAdrenoDefine(const std::string& text);

// The OpenGL ES device's GPU program: one linked GL program built from a combined GLSL text, with the
// parameters read back from GL and a shadow of the loose values last uploaded. Built, used and destroyed
// on the device's thread.
class GlslGpuProgramGLES : public GpuProgram
{
public:
    GlslGpuProgramGLES(GpuProgramType type, const GpuProgramSource& source, GpuProgramCreateOutput& output);
    ~GlslGpuProgramGLES() override;

    GlslGpuProgramGLES* AsGlslProgram() { return this; }

    // Compiles and links the stages; bits of the vertex channels the program reads are set in statusCell.
    bool BuildProgram(const GlslSourceStagesGLES& stages, int32_t& statusCell);
    // Reads the linked program's uniforms, blocks and buffers into parameters; the program must be in use.
    static void IntrospectProgram(GLuint program, GpuProgramParameters& parameters,
                                  GpuProgramParameters::UsedNames* usedNames);
    // Uploads one value buffer and returns the position after it; block members go into the device's
    // constant-buffer set.
    const uint8_t* ApplyValues(const GpuProgramParameters& parameters, const uint8_t* position,
                               ConstantBufferSetGLES& constantBuffers);

    GLuint Program() const { return program; }
    bool HasTessellation() const { return hasTessControl || hasTessEvaluation; }
    bool HasGeometryStage() const { return hasGeometry; }
    // Stages 1 vertex, 2 fragment, 3 geometry, 4 hull (tessellation control), 5 domain (evaluation).
    bool HasStage(int32_t stage) const
    {
        const bool stages[] = {false, hasVertex, hasFragment, hasGeometry, hasTessControl, hasTessEvaluation};
        return stage >= 0 && stage < int32_t(std::size(stages)) && stages[stage];
    }
    int32_t GeometryInputTopology() const { return geometryInputTopology; }
    int32_t PatchVertexCount() const { return patchVertexCount; }
    const dynamic_array<uint32_t>& UniformOffsets() const { return uniformOffsets; }
    // Whether the program's built-in matrix `slot` already holds these 16 floats, uploaded in the
    // device's shadow `generation`; when not, they are taken as what the caller now uploads. A program
    // keeps its uniforms between uses, so a matrix it holds is not sent again.
    bool HoldsBuiltinMatrix(int slot, const float* matrix, uint32_t generation);

private:
    enum ShaderSlot
    {
        kSlotVertex = 1,
        kSlotFragment = 2,
        kSlotGeometry = 3,
        kSlotTessControl = 4,
        kSlotTessEvaluation = 5,
        kSlotCount = 6,
    };

    void LayOutShadow(const GpuProgramParameters& parameters);
    void UploadLoose(const ValueParameter& parameter, uint32_t shadowOffset, uint32_t count, const uint8_t* data);
    static void WriteBlockMember(const ValueParameter& parameter, uint32_t count, const uint8_t* data,
                                 ConstantBufferSetGLES& constantBuffers, int32_t bufferIndex);

    dynamic_array<uint32_t> uniformOffsets{kMemShader};
    dynamic_array<uint32_t> uniformShadow{kMemShader};
    float builtinMatrices[kBuiltinInstanceMatrixCount][16] = {};
    // 0: the slot holds nothing known.
    uint32_t builtinMatrixGenerations[kBuiltinInstanceMatrixCount] = {};
    GLuint shaders[kSlotCount] = {};
    bool hasVertex = false;
    bool hasFragment = false;
    bool hasGeometry = false;
    bool hasTessControl = false;
    bool hasTessEvaluation = false;
    GLuint program = 0;
    int32_t geometryInputTopology = 0;
    int32_t patchVertexCount = 0;
};

// The factory the module registers for the GLSL program types.
GpuProgram* CreateGlslGpuProgramGLES(GpuProgramType type, const GpuProgramSource& source,
                                     GpuProgramCreateOutput& output);
