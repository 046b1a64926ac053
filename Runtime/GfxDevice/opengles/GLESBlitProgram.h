#pragma once
#include <GLES3/gl3.h>

#include "Runtime/GfxDevice/GfxDevice.h"

class GfxDeviceGLES;

// The program that copies the rendered image into the system back buffer.
struct GLESBlitProgram
{
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    GLint textureLocation = -1;
    GLint offsetScaleLocation = -1;
    GLuint textureUnit = 0;
    bool linearColorSpace = false;
};

// Builds the program sampling texture unit `textureUnit`; the linear colour space variant writes sRGB.
// False (the record left empty) when the shaders do not compile or link.
bool CreateBackbufferBlitProgram(GLESBlitProgram& blit, int textureUnit, bool linearColorSpace);
void ReleaseBackbufferBlitProgram(GLESBlitProgram& blit);

// Draws a full-screen quad into the bound draw framebuffer sampling the engine texture of the id
// (offset (0, 0), scale (1, 1)).
void GLESCopyProgramDraw(const GLESBlitProgram& blit, GfxDeviceGLES& device, TextureID texture);
