#include "managed/game/input/actions/HelmBindingCapture.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmUnmappedDevice.h"
#include "managed/game/input/actions/HelmControlBinding.h"
#include "managed/game/input/actions/HelmKeyBinding.h"
#include "managed/game/input/actions/HelmMouseBinding.h"
#include "managed/game/input/actions/HelmUnmappedBinding.h"
#include "managed/game/input/ui/HelmUtility.h"

namespace Game
{
namespace
{
bool BeyondHalf(float value)
{
    return value > 0.5f || value < -0.5f;
}

// Known devices' controls, the command control never.
class ControlCapture final : public HelmBindingCapture
{
    void Reset() override
    {
        HelmBindingCapture::Reset();
        m_Found = 0;
    }
    bool Applies(HelmCaptureOptions* options, HelmDevice* device) override
    {
        return options->KnownDevices && device != nullptr && device->IsKnown();
    }
    bool HasFound() const override { return m_Found != 0; }
    bool FoundIsHeld(HelmDevice* device) override { return BeyondHalf(device->ControlByType(m_Found)->Value()); }
    bool ScanHeld(HelmCaptureOptions* options, HelmDevice* device, bool remember) override
    {
        for (int32_t code = 0; code < kHelmControlTypeCount; code++)
        {
            if (code == static_cast<int32_t>(HelmControlType::Command) || !device->HasControl(code))
                continue;
            if (!BeyondHalf(device->ControlByType(code)->Value()))
                continue;
            if (!HelmUtility::IsStandardType(code) && !options->ExtendedControls)
                continue;
            if (remember)
                m_Found = code;
            return true;
        }
        return false;
    }
    HelmBinding* TakeFound() override
    {
        HelmBinding* binding = pravix::NewObject<HelmControlBinding>(m_Found);
        m_Found = 0;
        return binding;
    }

    int32_t m_Found = 0;
};

// Raw inputs of devices without a profile, against the snapshot taken when capturing began.
class UnmappedCapture final : public HelmBindingCapture
{
    void Reset() override
    {
        HelmBindingCapture::Reset();
        m_Found = HelmRawInput::None();
        pravix::List<pravix::Ref<HelmDevice>>* devices = HelmInputManager::Devices();
        for (int32_t i = 0; devices != nullptr && i < devices->Count(); i++)
            if (auto* unmapped = pravix::As<HelmUnmappedDevice>((*devices)[i]);
                unmapped != nullptr && !unmapped->IsKnown())
                unmapped->TakeSnapshot();
    }
    bool Applies(HelmCaptureOptions* options, HelmDevice* device) override
    {
        return options->UnmappedDevices && device != nullptr && !device->IsKnown();
    }
    bool HasFound() const override { return m_Found.Code != 0; }
    bool FoundIsHeld(HelmDevice* device) override
    {
        return BeyondHalf(
            pravix::Ref<HelmUnmappedBinding>(pravix::NewObject<HelmUnmappedBinding>(m_Found))->ValueOn(device));
    }
    bool ScanHeld(HelmCaptureOptions*, HelmDevice* device, bool remember) override
    {
        auto* unmapped = pravix::As<HelmUnmappedDevice>(device);
        if (unmapped == nullptr)
            return false;
        HelmRawInput input = unmapped->FirstPressedButton();
        if (input.Code == 0)
            input = unmapped->FirstMovedAnalog();
        if (input.Code == 0)
            return false;
        if (remember)
            m_Found = input;
        return true;
    }
    HelmBinding* TakeFound() override
    {
        HelmBinding* binding = pravix::NewObject<HelmUnmappedBinding>(m_Found);
        Reset();
        return binding;
    }

    HelmRawInput m_Found;
};

class KeyCapture final : public HelmBindingCapture
{
    void Reset() override
    {
        HelmBindingCapture::Reset();
        m_Found.Clear();
    }
    bool Applies(HelmCaptureOptions* options, HelmDevice*) override { return options->Keyboard; }
    bool HasFound() const override { return m_Found.Count > 0; }
    bool FoundIsHeld(HelmDevice*) override { return m_Found.IsHeld(); }
    bool ScanHeld(HelmCaptureOptions* options, HelmDevice*, bool remember) override
    {
        const HelmKeyChord chord = HelmKeyChord::CaptureHeld(options->ModifierChords);
        if (chord.Count == 0)
            return false;
        if (remember)
            m_Found = chord;
        return true;
    }
    HelmBinding* TakeFound() override
    {
        HelmBinding* binding = pravix::NewObject<HelmKeyBinding>(m_Found);
        m_Found.Clear();
        return binding;
    }

    HelmKeyChord m_Found;
};

// Mouse buttons of codes 0 to 15 that are engine buttons.
class MouseCapture final : public HelmBindingCapture
{
    void Reset() override
    {
        HelmBindingCapture::Reset();
        m_Found = 0;
    }
    bool Applies(HelmCaptureOptions* options, HelmDevice*) override { return options->MouseControls; }
    bool HasFound() const override { return m_Found != 0; }
    bool FoundIsHeld(HelmDevice*) override { return HelmMouseBinding::IsButtonHeld(m_Found); }
    bool ScanHeld(HelmCaptureOptions*, HelmDevice*, bool remember) override
    {
        for (int32_t code = 0; code < 16; code++)
            if (HelmMouseBinding::IsButtonHeld(code))
            {
                if (remember)
                    m_Found = code;
                return true;
            }
        return false;
    }
    HelmBinding* TakeFound() override
    {
        HelmBinding* binding = pravix::NewObject<HelmMouseBinding>(m_Found);
        m_Found = 0;
        return binding;
    }

    int32_t m_Found = 0;
};
} // namespace

void HelmBindingCapture::Reset()
{
    m_Phase = 0;
}

HelmBinding* HelmBindingCapture::Poll(HelmCaptureOptions* options, HelmDevice* device)
{
    if (!Applies(options, device))
        return nullptr;
    if (m_Phase == 2 && HasFound() && !FoundIsHeld(device))
    {
        HelmBinding* binding = TakeFound();
        m_Phase = 0;
        return binding;
    }
    const bool held = ScanHeld(options, device, m_Phase == 1);
    if (!held && m_Phase == 0)
        m_Phase = 1;
    else if (held && m_Phase == 1)
        m_Phase = 2;
    return nullptr;
}

HelmBindingCapture* const* HelmBindingCapture::All()
{
    static ControlCapture s_Control;
    static UnmappedCapture s_Unmapped;
    static KeyCapture s_Key;
    static MouseCapture s_Mouse;
    static HelmBindingCapture* const s_All[kCount] = {&s_Control, &s_Unmapped, &s_Key, &s_Mouse};
    return s_All;
}
} // namespace Game
