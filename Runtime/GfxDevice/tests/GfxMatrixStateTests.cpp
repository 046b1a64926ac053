#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/GfxDevice/MatrixStack.h"
#include "Runtime/GfxDevice/tests/MatrixTestHelpers.h"

namespace
{
using namespace matrixtests;

const float kProjection[4][4] = {{2, 0, 0, 0.5f}, {0, 3, 0, 0.25f}, {0, 0, 5, 7}, {0, 0, -1, 0}};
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

// The device projection per clip-space convention: -1..1 keeps the matrix, 0..1 remaps depth as
// 0.5 z + 0.5 w, reversed depth as -0.5 z + 0.5 w, and a flip negates row 1 before the remap.
TEST(GfxMatrixState, TheDeviceProjectionFollowsTheClipSpaceConvention)
{
    struct Case
    {
        const char* name;
        bool minusOneToOne;
        bool reversed;
        bool flipped;
        float rows[4][4];
    };
    const Case cases[] = {
        {"-1..1", true, false, false, {{2, 0, 0, 0.5f}, {0, 3, 0, 0.25f}, {0, 0, 5, 7}, {0, 0, -1, 0}}},
        {"-1..1 flipped", true, false, true, {{2, 0, 0, 0.5f}, {0, 3, 0, 0.25f}, {0, 0, 5, 7}, {0, 0, -1, 0}}},
        {"0..1", false, false, false, {{2, 0, 0, 0.5f}, {0, 3, 0, 0.25f}, {0, 0, 2, 3.5f}, {0, 0, -1, 0}}},
        {"0..1 flipped", false, false, true, {{2, 0, 0, 0.5f}, {0, -3, 0, -0.25f}, {0, 0, 2, 3.5f}, {0, 0, -1, 0}}},
        // Row 2 (0, 0, a, b) with row 3 (0, 0, -1, 0) becomes (0, 0, -0.5a - 0.5, -0.5b).
        {"reversed", false, true, false, {{2, 0, 0, 0.5f}, {0, 3, 0, 0.25f}, {0, 0, -3, -3.5f}, {0, 0, -1, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Matrix4x4f m = FromRows(kProjection);
        GfxMatrixState::ComputeDeviceProjection(m, c.minusOneToOne, c.reversed, c.flipped);
        ExpectMatrix(m, FromRows(c.rows));
    }
}

TEST(GfxMatrixState, TheViewSetsTheWorldToIdentityAndDerivesItsForms)
{
    BuiltinShaderParamValues values;
    GfxMatrixState state;
    const Matrix4x4f view = Translation(0, 0, -10);
    state.SetProjection(FromRows(kProjection), FromRows(kProjection), values);
    // The view-projection waits for the view.
    ExpectMatrix(values.matrices[kShaderMatViewProjection], Matrix4x4f{});
    state.SetWorld(Translation(1, 2, 3));
    state.SetView(view, values);
    GfxMatrixState::UpdateViewProjection(values);

    ExpectMatrix(state.GetWorld(), Matrix4x4f::identity);
    ExpectMatrix(values.matrices[kShaderMatView], view);
    ExpectMatrix(state.GetWorldView(values), view);
    ExpectMatrix(values.matrices[kShaderMatInverseView], Translation(0, 0, 10));
    ExpectMatrix(values.matrices[kShaderMatViewProjection], Product(FromRows(kProjection), view));

    state.SetWorld(Translation(1, 2, 3));
    EXPECT_EQ(state.GetDirtyFlags() & GfxMatrixState::kWorldDirty, GfxMatrixState::kWorldDirty);
    ExpectMatrix(state.GetWorldView(values), Product(view, Translation(1, 2, 3)));
    EXPECT_EQ(state.GetDirtyFlags() & (GfxMatrixState::kWorldDirty | GfxMatrixState::kViewDirty), 0u);

    // A new projection leaves the view-projection stale until asked.
    state.SetProjection(Matrix4x4f::identity, Matrix4x4f::identity, values);
    ExpectMatrix(values.matrices[kShaderMatViewProjection], Product(FromRows(kProjection), view));
    GfxMatrixState::UpdateViewProjection(values);
    ExpectMatrix(values.matrices[kShaderMatViewProjection], view);
}

TEST(GfxMatrixState, FlippingTheProjectionTurnsTwoElementsOnceAndTheProjectionParams)
{
    BuiltinShaderParamValues values;
    GfxMatrixState state;
    state.SetProjection(FromRows(kProjection), FromRows(kProjection), values);
    state.SetView(Matrix4x4f::identity, values);
    const Vector4f& params = values.vectors[kShaderVecProjectionParams];

    EXPECT_TRUE(state.SetProjectionFlipped(true, values));
    EXPECT_FALSE(state.SetProjectionFlipped(true, values));
    EXPECT_TRUE(state.IsProjectionFlipped());
    GfxMatrixState::UpdateViewProjection(values);
    const float flipped[4][4] = {{2, 0, 0, 0.5f}, {0, -3, 0, -0.25f}, {0, 0, 5, 7}, {0, 0, -1, 0}};
    ExpectMatrix(values.matrices[kShaderMatDeviceProjection], FromRows(flipped));
    ExpectMatrix(values.matrices[kShaderMatViewProjection], FromRows(flipped));
    EXPECT_FLOAT_EQ(params.x, -1.0f);

    EXPECT_TRUE(state.SetProjectionFlipped(false, values));
    ExpectMatrix(values.matrices[kShaderMatDeviceProjection], FromRows(kProjection));
    EXPECT_FLOAT_EQ(params.x, 1.0f);
}

TEST(MatrixStack, ResetLeavesOneIdentityEntry)
{
    MatrixStack stack;
    stack.matrices[0].m_Data[3] = 5.0f;
    stack.depth = 7;
    stack.Reset();
    EXPECT_EQ(stack.depth, 1);
    Matrix4x4f identity;
    identity.MakeIdentity();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(stack.matrices[0].m_Data[i], identity.m_Data[i]) << i;
}
