#pragma once
#include <GLES3/gl3.h>

#include <cstdint>

// What the OpenGL ES device knows of an engine texture; the texture id map holds one per texture id the
// device has seen.
struct TextureRecordGLES
{
    GLuint name = 0;
    uint64_t writeStamp = 0; // the memory-barrier stamp of the last write by a shader
    int32_t dimension = 2;
    int32_t formatRow = 3;
    int32_t width = 1;
    int32_t height = 1;
    int32_t depth = 1;
    int32_t mipCount = 1;
    uint32_t internalFormat = 0; // the sized GL format the storage was made with
    bool ownedByDevice = false;  // the device made the GL texture for an upload and deletes it with the id
};
