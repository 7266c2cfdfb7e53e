// OpenGL names of our formats, shared by the device layer's sources.
#pragma once

#include "platform/gfx/GfxTypes.h"

#include <epoxy/gl.h>

namespace gfx::gl
{
struct FormatInfo
{
    GLenum internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
    bool depth = false;
};

FormatInfo Describe(Format format);
// True while an OpenGL context is current; resources skip OpenGL calls without one.
bool HasContext();
} // namespace gfx::gl
