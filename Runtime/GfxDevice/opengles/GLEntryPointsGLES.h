#pragma once
#include <GLES3/gl32.h>
// The extension header needs the core header before it.
#include <GLES2/gl2ext.h>

// Desktop functions the ES headers do not declare.
using GLGetQueryObjectui64vFn = void(GL_APIENTRYP)(GLuint, GLenum, GLuint64*);
using GLPolygonModeFn = void(GL_APIENTRYP)(GLenum, GLenum);
using GLDrawBufferFn = void(GL_APIENTRYP)(GLenum);
using GLClearDepthFn = void(GL_APIENTRYP)(double);

// The GL functions the OpenGL ES device calls, each resolved by name at device initialisation; a slot
// stays null when the platform lacks the function. The core names in load order, then the slots that
// only an extension fills.
#define TESSALY_GLES_CORE_ENTRY_POINTS(X)                                                                              \
    X(glActiveTexture, decltype(&::glActiveTexture))                                                                   \
    X(glAttachShader, decltype(&::glAttachShader))                                                                     \
    X(glBindAttribLocation, decltype(&::glBindAttribLocation))                                                         \
    X(glBindBuffer, decltype(&::glBindBuffer))                                                                         \
    X(glBindFramebuffer, decltype(&::glBindFramebuffer))                                                               \
    X(glBindRenderbuffer, decltype(&::glBindRenderbuffer))                                                             \
    X(glBindTexture, decltype(&::glBindTexture))                                                                       \
    X(glBlendEquation, decltype(&::glBlendEquation))                                                                   \
    X(glBlendEquationSeparate, decltype(&::glBlendEquationSeparate))                                                   \
    X(glBlendFuncSeparate, decltype(&::glBlendFuncSeparate))                                                           \
    X(glBufferData, decltype(&::glBufferData))                                                                         \
    X(glBufferSubData, decltype(&::glBufferSubData))                                                                   \
    X(glCheckFramebufferStatus, decltype(&::glCheckFramebufferStatus))                                                 \
    X(glClear, decltype(&::glClear))                                                                                   \
    X(glClearColor, decltype(&::glClearColor))                                                                         \
    X(glClearDepthf, decltype(&::glClearDepthf))                                                                       \
    X(glClearStencil, decltype(&::glClearStencil))                                                                     \
    X(glColorMask, decltype(&::glColorMask))                                                                           \
    X(glCompileShader, decltype(&::glCompileShader))                                                                   \
    X(glCompressedTexImage2D, decltype(&::glCompressedTexImage2D))                                                     \
    X(glCompressedTexSubImage2D, decltype(&::glCompressedTexSubImage2D))                                               \
    X(glCopyTexImage2D, decltype(&::glCopyTexImage2D))                                                                 \
    X(glCopyTexSubImage2D, decltype(&::glCopyTexSubImage2D))                                                           \
    X(glCreateProgram, decltype(&::glCreateProgram))                                                                   \
    X(glCreateShader, decltype(&::glCreateShader))                                                                     \
    X(glCullFace, decltype(&::glCullFace))                                                                             \
    X(glDeleteBuffers, decltype(&::glDeleteBuffers))                                                                   \
    X(glDeleteFramebuffers, decltype(&::glDeleteFramebuffers))                                                         \
    X(glDeleteProgram, decltype(&::glDeleteProgram))                                                                   \
    X(glDeleteRenderbuffers, decltype(&::glDeleteRenderbuffers))                                                       \
    X(glDeleteShader, decltype(&::glDeleteShader))                                                                     \
    X(glDeleteTextures, decltype(&::glDeleteTextures))                                                                 \
    X(glDepthFunc, decltype(&::glDepthFunc))                                                                           \
    X(glDepthMask, decltype(&::glDepthMask))                                                                           \
    X(glDisable, decltype(&::glDisable))                                                                               \
    X(glDisableVertexAttribArray, decltype(&::glDisableVertexAttribArray))                                             \
    X(glDrawArrays, decltype(&::glDrawArrays))                                                                         \
    X(glDrawElements, decltype(&::glDrawElements))                                                                     \
    X(glIsEnabled, decltype(&::glIsEnabled))                                                                           \
    X(glEnable, decltype(&::glEnable))                                                                                 \
    X(glEnableVertexAttribArray, decltype(&::glEnableVertexAttribArray))                                               \
    X(glFinish, decltype(&::glFinish))                                                                                 \
    X(glFlush, decltype(&::glFlush))                                                                                   \
    X(glFramebufferRenderbuffer, decltype(&::glFramebufferRenderbuffer))                                               \
    X(glFramebufferTexture2D, decltype(&::glFramebufferTexture2D))                                                     \
    X(glFrontFace, decltype(&::glFrontFace))                                                                           \
    X(glGenBuffers, decltype(&::glGenBuffers))                                                                         \
    X(glGenerateMipmap, decltype(&::glGenerateMipmap))                                                                 \
    X(glGenFramebuffers, decltype(&::glGenFramebuffers))                                                               \
    X(glGenRenderbuffers, decltype(&::glGenRenderbuffers))                                                             \
    X(glGenTextures, decltype(&::glGenTextures))                                                                       \
    X(glGetActiveAttrib, decltype(&::glGetActiveAttrib))                                                               \
    X(glGetActiveUniform, decltype(&::glGetActiveUniform))                                                             \
    X(glGetAttribLocation, decltype(&::glGetAttribLocation))                                                           \
    X(glGetError, decltype(&::glGetError))                                                                             \
    X(glGetFramebufferAttachmentParameteriv, decltype(&::glGetFramebufferAttachmentParameteriv))                       \
    X(glGetIntegerv, decltype(&::glGetIntegerv))                                                                       \
    X(glGetProgramiv, decltype(&::glGetProgramiv))                                                                     \
    X(glGetProgramInfoLog, decltype(&::glGetProgramInfoLog))                                                           \
    X(glValidateProgram, decltype(&::glValidateProgram))                                                               \
    X(glGetShaderiv, decltype(&::glGetShaderiv))                                                                       \
    X(glGetShaderSource, decltype(&::glGetShaderSource))                                                               \
    X(glGetShaderInfoLog, decltype(&::glGetShaderInfoLog))                                                             \
    X(glGetShaderPrecisionFormat, decltype(&::glGetShaderPrecisionFormat))                                             \
    X(glGetString, decltype(&::glGetString))                                                                           \
    X(glGetTexParameteriv, decltype(&::glGetTexParameteriv))                                                           \
    X(glGetUniformiv, decltype(&::glGetUniformiv))                                                                     \
    X(glGetUniformLocation, decltype(&::glGetUniformLocation))                                                         \
    X(glGetVertexAttribiv, decltype(&::glGetVertexAttribiv))                                                           \
    X(glLinkProgram, decltype(&::glLinkProgram))                                                                       \
    X(glPixelStorei, decltype(&::glPixelStorei))                                                                       \
    X(glPolygonOffset, decltype(&::glPolygonOffset))                                                                   \
    X(glReadPixels, decltype(&::glReadPixels))                                                                         \
    X(glRenderbufferStorage, decltype(&::glRenderbufferStorage))                                                       \
    X(glScissor, decltype(&::glScissor))                                                                               \
    X(glShaderSource, decltype(&::glShaderSource))                                                                     \
    X(glStencilFuncSeparate, decltype(&::glStencilFuncSeparate))                                                       \
    X(glStencilMask, decltype(&::glStencilMask))                                                                       \
    X(glStencilOpSeparate, decltype(&::glStencilOpSeparate))                                                           \
    X(glTexImage2D, decltype(&::glTexImage2D))                                                                         \
    X(glTexParameterf, decltype(&::glTexParameterf))                                                                   \
    X(glTexParameteri, decltype(&::glTexParameteri))                                                                   \
    X(glTexParameteriv, decltype(&::glTexParameteriv))                                                                 \
    X(glTexSubImage2D, decltype(&::glTexSubImage2D))                                                                   \
    X(glUniform1fv, decltype(&::glUniform1fv))                                                                         \
    X(glUniform1i, decltype(&::glUniform1i))                                                                           \
    X(glUniform1iv, decltype(&::glUniform1iv))                                                                         \
    X(glUniform2fv, decltype(&::glUniform2fv))                                                                         \
    X(glUniform2iv, decltype(&::glUniform2iv))                                                                         \
    X(glUniform3fv, decltype(&::glUniform3fv))                                                                         \
    X(glUniform3iv, decltype(&::glUniform3iv))                                                                         \
    X(glUniform4fv, decltype(&::glUniform4fv))                                                                         \
    X(glUniform4iv, decltype(&::glUniform4iv))                                                                         \
    X(glUniformMatrix3fv, decltype(&::glUniformMatrix3fv))                                                             \
    X(glUniformMatrix4fv, decltype(&::glUniformMatrix4fv))                                                             \
    X(glUseProgram, decltype(&::glUseProgram))                                                                         \
    X(glVertexAttrib4f, decltype(&::glVertexAttrib4f))                                                                 \
    X(glVertexAttribPointer, decltype(&::glVertexAttribPointer))                                                       \
    X(glViewport, decltype(&::glViewport))                                                                             \
    X(glGenQueries, decltype(&::glGenQueries))                                                                         \
    X(glDeleteQueries, decltype(&::glDeleteQueries))                                                                   \
    X(glBeginQuery, decltype(&::glBeginQuery))                                                                         \
    X(glEndQuery, decltype(&::glEndQuery))                                                                             \
    X(glBindVertexArray, decltype(&::glBindVertexArray))                                                               \
    X(glIsVertexArray, decltype(&::glIsVertexArray))                                                                   \
    X(glDeleteVertexArrays, decltype(&::glDeleteVertexArrays))                                                         \
    X(glGenVertexArrays, decltype(&::glGenVertexArrays))                                                               \
    X(glBeginTransformFeedback, decltype(&::glBeginTransformFeedback))                                                 \
    X(glEndTransformFeedback, decltype(&::glEndTransformFeedback))                                                     \
    X(glTransformFeedbackVaryings, decltype(&::glTransformFeedbackVaryings))                                           \
    X(glBindTransformFeedback, decltype(&::glBindTransformFeedback))                                                   \
    X(glDeleteTransformFeedbacks, decltype(&::glDeleteTransformFeedbacks))                                             \
    X(glGenTransformFeedbacks, decltype(&::glGenTransformFeedbacks))                                                   \
    X(glTexImage3D, decltype(&::glTexImage3D))                                                                         \
    X(glTexSubImage3D, decltype(&::glTexSubImage3D))                                                                   \
    X(glCompressedTexSubImage3D, decltype(&::glCompressedTexSubImage3D))                                               \
    X(glTexStorage2D, decltype(&::glTexStorage2D))                                                                     \
    X(glTexStorage3D, decltype(&::glTexStorage3D))                                                                     \
    X(glBlitFramebuffer, decltype(&::glBlitFramebuffer))                                                               \
    X(glRenderbufferStorageMultisample, decltype(&::glRenderbufferStorageMultisample))                                 \
    X(glGetStringi, decltype(&::glGetStringi))                                                                         \
    X(glGetIntegeri_v, decltype(&::glGetIntegeri_v))                                                                   \
    X(glMapBufferRange, decltype(&::glMapBufferRange))                                                                 \
    X(glUnmapBuffer, decltype(&::glUnmapBuffer))                                                                       \
    X(glFlushMappedBufferRange, decltype(&::glFlushMappedBufferRange))                                                 \
    X(glInvalidateFramebuffer, decltype(&::glInvalidateFramebuffer))                                                   \
    X(glDrawArraysInstanced, decltype(&::glDrawArraysInstanced))                                                       \
    X(glDrawElementsInstanced, decltype(&::glDrawElementsInstanced))                                                   \
    X(glCopyBufferSubData, decltype(&::glCopyBufferSubData))                                                           \
    X(glDrawBuffers, decltype(&::glDrawBuffers))                                                                       \
    X(glReadBuffer, decltype(&::glReadBuffer))                                                                         \
    X(glFramebufferTextureLayer, decltype(&::glFramebufferTextureLayer))                                               \
    X(glFramebufferTexture, decltype(&::glFramebufferTexture))                                                         \
    X(glBindBufferBase, decltype(&::glBindBufferBase))                                                                 \
    X(glGetActiveUniformsiv, decltype(&::glGetActiveUniformsiv))                                                       \
    X(glGetUniformBlockIndex, decltype(&::glGetUniformBlockIndex))                                                     \
    X(glGetActiveUniformBlockiv, decltype(&::glGetActiveUniformBlockiv))                                               \
    X(glGetActiveUniformBlockName, decltype(&::glGetActiveUniformBlockName))                                           \
    X(glUniformBlockBinding, decltype(&::glUniformBlockBinding))                                                       \
    X(glVertexAttribIPointer, decltype(&::glVertexAttribIPointer))                                                     \
    X(glGetProgramBinary, decltype(&::glGetProgramBinary))                                                             \
    X(glProgramBinary, decltype(&::glProgramBinary))                                                                   \
    X(glProgramParameteri, decltype(&::glProgramParameteri))                                                           \
    X(glGenSamplers, decltype(&::glGenSamplers))                                                                       \
    X(glDeleteSamplers, decltype(&::glDeleteSamplers))                                                                 \
    X(glBindSampler, decltype(&::glBindSampler))                                                                       \
    X(glSamplerParameteri, decltype(&::glSamplerParameteri))                                                           \
    X(glGetInternalformativ, decltype(&::glGetInternalformativ))                                                       \
    X(glFenceSync, decltype(&::glFenceSync))                                                                           \
    X(glClientWaitSync, decltype(&::glClientWaitSync))                                                                 \
    X(glDeleteSync, decltype(&::glDeleteSync))                                                                         \
    X(glProgramUniform1fv, decltype(&::glProgramUniform1fv))                                                           \
    X(glProgramUniform1iv, decltype(&::glProgramUniform1iv))                                                           \
    X(glProgramUniform2fv, decltype(&::glProgramUniform2fv))                                                           \
    X(glProgramUniform2iv, decltype(&::glProgramUniform2iv))                                                           \
    X(glProgramUniform3fv, decltype(&::glProgramUniform3fv))                                                           \
    X(glProgramUniform3iv, decltype(&::glProgramUniform3iv))                                                           \
    X(glProgramUniform4fv, decltype(&::glProgramUniform4fv))                                                           \
    X(glProgramUniform4iv, decltype(&::glProgramUniform4iv))                                                           \
    X(glProgramUniformMatrix2fv, decltype(&::glProgramUniformMatrix2fv))                                               \
    X(glProgramUniformMatrix3fv, decltype(&::glProgramUniformMatrix3fv))                                               \
    X(glProgramUniformMatrix4fv, decltype(&::glProgramUniformMatrix4fv))                                               \
    X(glProgramUniformMatrix2x3fv, decltype(&::glProgramUniformMatrix2x3fv))                                           \
    X(glProgramUniformMatrix3x2fv, decltype(&::glProgramUniformMatrix3x2fv))                                           \
    X(glProgramUniformMatrix2x4fv, decltype(&::glProgramUniformMatrix2x4fv))                                           \
    X(glProgramUniformMatrix4x2fv, decltype(&::glProgramUniformMatrix4x2fv))                                           \
    X(glProgramUniformMatrix3x4fv, decltype(&::glProgramUniformMatrix3x4fv))                                           \
    X(glProgramUniformMatrix4x3fv, decltype(&::glProgramUniformMatrix4x3fv))                                           \
    X(glProgramUniform1uiv, decltype(&::glProgramUniform1uiv))                                                         \
    X(glProgramUniform2uiv, decltype(&::glProgramUniform2uiv))                                                         \
    X(glProgramUniform3uiv, decltype(&::glProgramUniform3uiv))                                                         \
    X(glProgramUniform4uiv, decltype(&::glProgramUniform4uiv))                                                         \
    X(glBindImageTexture, decltype(&::glBindImageTexture))                                                             \
    X(glDispatchCompute, decltype(&::glDispatchCompute))                                                               \
    X(glDispatchComputeIndirect, decltype(&::glDispatchComputeIndirect))                                               \
    X(glGetProgramInterfaceiv, decltype(&::glGetProgramInterfaceiv))                                                   \
    X(glGetProgramResourceName, decltype(&::glGetProgramResourceName))                                                 \
    X(glGetProgramResourceiv, decltype(&::glGetProgramResourceiv))                                                     \
    X(glDrawArraysIndirect, decltype(&::glDrawArraysIndirect))                                                         \
    X(glDrawElementsIndirect, decltype(&::glDrawElementsIndirect))                                                     \
    X(glMemoryBarrier, decltype(&::glMemoryBarrier))                                                                   \
    X(glPatchParameteri, decltype(&::glPatchParameteri))                                                               \
    X(glCopyImageSubData, decltype(&::glCopyImageSubData))                                                             \
    X(glGetQueryObjectui64v, GLGetQueryObjectui64vFn)                                                                  \
    X(glDrawBuffer, GLDrawBufferFn)                                                                                    \
    X(glPolygonMode, GLPolygonModeFn)                                                                                  \
    X(glClearDepth, GLClearDepthFn)                                                                                    \
    X(glDrawElementsBaseVertex, decltype(&::glDrawElementsBaseVertex))                                                 \
    X(glDrawElementsInstancedBaseVertex, decltype(&::glDrawElementsInstancedBaseVertex))                               \
    X(glBlendFuncSeparatei, decltype(&::glBlendFuncSeparatei))                                                         \
    X(glBlendEquationi, decltype(&::glBlendEquationi))                                                                 \
    X(glBlendEquationSeparatei, decltype(&::glBlendEquationSeparatei))                                                 \
    X(glColorMaski, decltype(&::glColorMaski))

#define TESSALY_GLES_EXTENSION_ENTRY_POINTS(X)                                                                         \
    X(glFramebufferTexture2DMultisample, PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC)                                  \
    X(glResolveMultisampleFramebufferAPPLE, PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC)                               \
    X(glDebugMessageControl, decltype(&::glDebugMessageControl))                                                       \
    X(glDebugMessageCallback, decltype(&::glDebugMessageCallback))                                                     \
    X(glDebugMessageInsert, decltype(&::glDebugMessageInsert))                                                         \
    X(glObjectLabel, decltype(&::glObjectLabel))                                                                       \
    X(glGetObjectLabel, decltype(&::glGetObjectLabel))                                                                 \
    X(glPushDebugGroup, decltype(&::glPushDebugGroup))                                                                 \
    X(glPopDebugGroup, decltype(&::glPopDebugGroup))                                                                   \
    X(glPushGroupMarkerEXT, PFNGLPUSHGROUPMARKEREXTPROC)                                                               \
    X(glPopGroupMarkerEXT, PFNGLPOPGROUPMARKEREXTPROC)                                                                 \
    X(glLabelObjectEXT, PFNGLLABELOBJECTEXTPROC)                                                                       \
    X(glGetObjectLabelEXT, PFNGLGETOBJECTLABELEXTPROC)                                                                 \
    X(glMapBufferOES, PFNGLMAPBUFFEROESPROC)                                                                           \
    X(glTexPageCommitment, PFNGLTEXPAGECOMMITMENTEXTPROC)                                                              \
    X(glBlendBarrier, decltype(&::glBlendBarrier))

struct GLEntryPointsGLES
{
#define TESSALY_GLES_ENTRY_POINT_SLOT(name, type) type name = nullptr;
    TESSALY_GLES_CORE_ENTRY_POINTS(TESSALY_GLES_ENTRY_POINT_SLOT)
    TESSALY_GLES_EXTENSION_ENTRY_POINTS(TESSALY_GLES_ENTRY_POINT_SLOT)
#undef TESSALY_GLES_ENTRY_POINT_SLOT
};
