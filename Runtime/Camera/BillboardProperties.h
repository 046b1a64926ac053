#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Shaders/KeywordBitSet.h"

class VertexChannelLayout;

// The engine side of the billboard shaders' contract: the vectors that turn quads towards the viewer,
// the keyword that says whether they face the camera position or the camera plane, and the vertex
// layout of billboard geometry. Main thread.

// Registers the layout and the keyword; by the camera module's start-up, once the shader keyword
// registry exists, and undone by its shut-down.
void InitBillboardModule();
void ReleaseBillboardModule();

// The keyword's index in the registry; ShaderKeywordRegistry::kNoKeyword before start-up.
int32_t GetBillboardFaceCameraKeyword();
// Position, first and four-component second texture coordinates in one stream; null before start-up.
const VertexChannelLayout* GetBillboardVertexLayout();

struct BillboardVectors
{
    Vector3f tangent;
    Vector3f normal;
    // Of the tangent around the up axis, in [0, 2pi).
    float angle;
};

// From a world-to-camera matrix; a camera looking straight up or down takes its x axis as the tangent.
BillboardVectors ComputeBillboardVectors(const Matrix4x4f& view);

// Sets the keyword to faceCamera and writes the three built-in billboard vectors; answers the angle.
float SetBillboardShaderGlobals(KeywordBitSet& keywords, BuiltinShaderParamValues& builtins, bool faceCamera,
                                const Matrix4x4f& view, const Vector3f& viewerPosition);

// Scopes the billboard values a shadow pass sets over the camera's: the keyword and the three vectors
// as they were when the scope began come back at its end, once Apply has changed them.
class BillboardShaderState
{
public:
    BillboardShaderState(KeywordBitSet& keywords, BuiltinShaderParamValues& builtins);
    ~BillboardShaderState();
    BillboardShaderState(const BillboardShaderState&) = delete;
    BillboardShaderState& operator=(const BillboardShaderState&) = delete;

    void Apply(bool faceCamera, const Matrix4x4f& view, const Vector3f& viewerPosition);

private:
    KeywordBitSet& m_Keywords;
    BuiltinShaderParamValues& m_Builtins;
    Vector4f m_Normal;
    Vector4f m_Tangent;
    Vector4f m_CameraParams;
    bool m_FaceCamera;
    bool m_Changed = false;
};
