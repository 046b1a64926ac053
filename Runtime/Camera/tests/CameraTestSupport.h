#pragma once
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/tests/CameraObjects.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Transform/Transform.h"

// A screen of a fixed size in pixels.
class FixedSizeScreen : public ScreenManager
{
public:
    FixedSizeScreen(int width, int height) : m_Width(width), m_Height(height) {}
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }

private:
    int m_Width;
    int m_Height;
};

// A camera on an active game object with a transform, on a 200 × 100 screen, its aspect taken from it.
class CameraTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    GameObject* m_GameObject = nullptr;
    Transform* m_Transform = nullptr;
    Camera* m_Camera = nullptr;
};

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance);
