#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Graphics/GLTextureSettings.h"

// The abstract base of every GPU texture. It stores nothing of its own: each derived class transfers
// the name first and the sampling settings within its own fields.
class Texture : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(Texture)

public:
    static constexpr int32_t kClassID = 27;

    Texture(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}

    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }

protected:
    GLTextureSettings m_TextureSettings;
};
