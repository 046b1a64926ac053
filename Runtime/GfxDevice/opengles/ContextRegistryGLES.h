#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/opengles/FramebufferManagerGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"

// What the device keeps for one native GL context it has rendered with: framebuffers and vertex arrays
// are not shared between contexts, so their defaults and the device's framebuffer bindings live here.
struct ContextRecordGLES
{
    explicit ContextRecordGLES(uint64_t contextKey) : key(contextKey) {}

    uint64_t key;
    GLContextDefaultsGLES defaults;
    // The framebuffers bound on the context for drawing (0) and reading (1), once known.
    GLuint framebuffer[2] = {0, 0};
    bool framebufferKnown[2] = {false, false};
    // The context's render targets and framebuffers; made with the record once the registry serves a
    // device, and never for the key of no context.
    std::unique_ptr<FramebufferManagerGLES> framebuffers;
};

// The device's records of native GL contexts by their handle (the platform context's serial). The first
// context registered is the master. Records live until the device goes. Device thread only.
class ContextRegistryGLES
{
public:
    // What a platform query that finds no current context answers.
    static constexpr uint64_t kInvalidContext = 0xdeaddeaddeaddeadull;

    // Records made from now on get a framebuffer manager over the device and its wrapper.
    void ServeDevice(GfxDeviceGLES& device, GLWrapperGLES& wrapper)
    {
        m_Device = &device;
        m_Wrapper = &wrapper;
    }

    // The record of the key becomes current, made on first use; an unchanged key does not touch the map.
    ContextRecordGLES& Activate(uint64_t key);
    // The master record becomes current again; null while there is none.
    ContextRecordGLES* ActivateMaster();
    ContextRecordGLES* Current() const { return m_Current; }
    ContextRecordGLES* Master() const { return m_Master; }
    uint64_t CurrentKey() const { return m_Current ? m_Current->key : kInvalidContext; }
    uint64_t MasterKey() const { return m_Master ? m_Master->key : kInvalidContext; }
    size_t Count() const { return m_Records.size(); }
    // Every record forgets its framebuffer bindings (the GL state behind them is not known any more).
    void ForgetBindings();
    // After the context state was made again: the next activation looks the key up afresh.
    void ForgetCurrent() { m_Current = nullptr; }
    // The framebuffer managers of every context but the current one.
    std::vector<FramebufferManagerGLES*> OtherFramebufferManagers() const;

private:
    std::map<uint64_t, std::unique_ptr<ContextRecordGLES>> m_Records;
    ContextRecordGLES* m_Current = nullptr;
    ContextRecordGLES* m_Master = nullptr;
    GfxDeviceGLES* m_Device = nullptr;
    GLWrapperGLES* m_Wrapper = nullptr;
};
