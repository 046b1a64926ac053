#pragma once
#include <cstdint>
#include <string>

#include "managed/engine/PravixBehaviour.h"
#include "managed/ui/layout/LayoutRoles.h"

namespace TessalyEngine::UI::testing
{
// Each notes its layout calls in Received() as "object.kind.call".
class LayoutProbe : public PravixBehaviour
{
    PRAVIX_OBJECT(LayoutProbe, PravixBehaviour)
public:
    LayoutProbe() = default;

protected:
    void Note(const char* kind, const char* call);
};

// A size provider whose sizes the test sets; unset sizes are -1.
class SizeProbe : public LayoutProbe, public LayoutSizeProvider
{
    PRAVIX_OBJECT(SizeProbe, LayoutProbe)
public:
    SizeProbe() = default;

    void CalculateHorizontal() override { Note("size", "H"); }
    void CalculateVertical() override { Note("size", "V"); }
    float GetMinWidth() override { return minWidth; }
    float GetPreferredWidth() override { return preferredWidth; }
    float GetFlexibleWidth() override { return flexibleWidth; }
    float GetMinHeight() override { return -1.0f; }
    float GetPreferredHeight() override { return -1.0f; }
    float GetFlexibleHeight() override { return -1.0f; }
    int32_t GetLayoutPriority() override { return priority; }

    float minWidth = -1.0f;
    float preferredWidth = -1.0f;
    float flexibleWidth = -1.0f;
    int32_t priority = 0;
};

// Arranges children, as a layout group does.
class GroupProbe : public LayoutProbe, public ChildLayoutDriver
{
    PRAVIX_OBJECT(GroupProbe, LayoutProbe)
public:
    GroupProbe() = default;
    void ApplyHorizontal() override { Note("group", "H"); }
    void ApplyVertical() override { Note("group", "V"); }
};

// Sizes its own rectangle, as a fitter does.
class SelfProbe : public LayoutProbe, public SelfLayoutDriver
{
    PRAVIX_OBJECT(SelfProbe, LayoutProbe)
public:
    SelfProbe() = default;
    void ApplyHorizontal() override { Note("self", "H"); }
    void ApplyVertical() override { Note("self", "V"); }
};
} // namespace TessalyEngine::UI::testing
