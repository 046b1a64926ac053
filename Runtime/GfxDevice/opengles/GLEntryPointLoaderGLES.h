#pragma once
#include "Runtime/GfxDevice/opengles/GLEntryPointsGLES.h"

// Where entry points come from. `Symbol` is what the process exports under the name; `ExtensionSymbol`
// may also ask the driver, but only for a name whose providing extension is present: some loaders hand
// out a dispatch stub for any name, which must not stand in for a function the driver lacks.
class GLEntryPointSource
{
public:
    virtual ~GLEntryPointSource() = default;
    virtual void* Symbol(const char* name) = 0;
    virtual void* ExtensionSymbol(const char* name, const char* extension) = 0;
    virtual bool HasExtension(const char* extension) = 0;
};

// The process image (opened once) first, then the platform's GL loader behind the extension test.
class ProcessGLEntryPointSource : public GLEntryPointSource
{
public:
    using ExtensionQuery = bool (*)(void* context, const char* extension);
    ProcessGLEntryPointSource(ExtensionQuery query, void* context) : m_Query(query), m_Context(context) {}
    void* Symbol(const char* name) override;
    void* ExtensionSymbol(const char* name, const char* extension) override;
    bool HasExtension(const char* extension) override { return m_Query(m_Context, extension); }

private:
    ExtensionQuery m_Query;
    void* m_Context;
};

// Zeroes the table, loads every core name, then applies the extension fallbacks in their fixed order.
void LoadGLEntryPoints(GLEntryPointsGLES& gl, int level, GLEntryPointSource& source);
