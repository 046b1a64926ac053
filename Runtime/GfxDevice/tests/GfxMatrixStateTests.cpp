#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxMatrixState.h"

namespace
{
Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.MakeIdentity();
    m.Get(0, 3) = x;
    m.Get(1, 3) = y;
    m.Get(2, 3) = z;
    return m;
}

void ExpectMatrix(const Matrix4x4f& actual, const Matrix4x4f& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(actual.GetPtr()[i], expected.GetPtr()[i]) << "element " << i;
}
} // namespace

TEST(GfxMatrixState, TheWorldViewIsRecomputedOnlyAfterTheWorldOrTheViewChanged)
{
    BuiltinShaderParamValues values;
    GfxMatrixState state;
    state.SetWorld(Translation(1, 2, 3));
    state.SetView(Translation(0, 0, -10), values);
    ExpectMatrix(state.GetWorld(), Matrix4x4f::identity);
    ExpectMatrix(values.matrices[kShaderMatInverseView], Translation(0, 0, 10));
    EXPECT_EQ(state.GetDirtyFlags(), GfxMatrixState::kWorldDirty | GfxMatrixState::kViewDirty);

    ExpectMatrix(state.GetWorldView(values), Translation(0, 0, -10));
    EXPECT_EQ(state.GetDirtyFlags(), 0u);
    // A view written behind the part's back is not seen until the world or the view changes.
    values.matrices[kShaderMatView] = Matrix4x4f::identity;
    ExpectMatrix(state.GetWorldView(values), Translation(0, 0, -10));
    state.SetWorld(Translation(1, 0, 0));
    ExpectMatrix(state.GetWorldView(values), Translation(1, 0, 0));
}

TEST(GfxMatrixState, TheProjectionKeepsBothFormsAndTheViewProjectionWaits)
{
    BuiltinShaderParamValues values;
    GfxMatrixState state;
    state.SetView(Translation(0, 0, -10), values);
    GfxMatrixState::UpdateViewProjection(values);
    state.SetProjection(Translation(0, 1, 0), Translation(0, -1, 0), values);
    ExpectMatrix(state.GetProjectionAsPassed(), Translation(0, 1, 0));
    ExpectMatrix(values.matrices[kShaderMatDeviceProjection], Translation(0, -1, 0));
    EXPECT_NE(state.GetDirtyFlags() & GfxMatrixState::kProjectionDirty, 0u);
    ExpectMatrix(values.matrices[kShaderMatViewProjection], Matrix4x4f{});
    GfxMatrixState::UpdateViewProjection(values);
    ExpectMatrix(values.matrices[kShaderMatViewProjection], Translation(0, -1, -10));
}
