// Textures, their level surfaces and renderbuffer surfaces over OpenGL.
#include "platform/gfx/Texture.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/GlFormats.h"
#include "platform/gfx/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace gfx
{
namespace gl
{
FormatInfo Describe(Format format)
{
    switch (format)
    {
    case Format::A8R8G8B8:
        return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, false};
    case Format::X8R8G8B8:
        // Stored without an alpha channel, so alpha samples as 1, yet uploads still pass four
        // bytes a pixel.
        return {GL_RGB8, GL_RGBA, GL_UNSIGNED_BYTE, false};
    case Format::A16B16G16R16F:
        return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, false};
    case Format::R32F:
        return {GL_R32F, GL_RED, GL_FLOAT, false};
    case Format::D16:
        return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, true};
    case Format::D24S8:
        return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, true};
    default:
        // An internalFormat of 0 marks a format that cannot be made; Create and CreateRenderbuffer
        // test for it.
        return {};
    }
}

bool HasContext()
{
    return SDL_GL_GetCurrentContext() != nullptr;
}
} // namespace gl

Surface::~Surface()
{
    if (Device* device = GetDevice()) device->ForgetSurface(this);
    // Only surfaces from CreateRenderbuffer own a renderbuffer. Without a current context the call
    // is skipped, so a surface may be destroyed after OpenGL has shut down.
    if (renderbuffer && gl::HasContext()) glDeleteRenderbuffers(1, &renderbuffer);
}

unsigned Surface::GlTexture() const
{
    // Gives 0 for a renderbuffer surface, and also for a level of a file texture whose pixels are
    // not loaded, because the name is looked up at each call.
    return texture ? texture->GlName() : 0;
}

std::unique_ptr<Surface> Surface::CreateRenderbuffer(UINT width, UINT height, Format format, UINT samples)
{
    const gl::FormatInfo info = gl::Describe(format);
    if (!info.internalFormat || width == 0 || height == 0 || !gl::HasContext()) return nullptr;
    std::unique_ptr<Surface> surface(new Surface());
    surface->desc = {format, USAGE_RENDERTARGET, width, height};
    // A count of 1 is stored as 0, so 0 and 1 both take the plain storage path below.
    surface->samples = samples > 1 ? samples : 0;
    glGenRenderbuffers(1, &surface->renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
    // Empties errors left by earlier calls, so the check after the storage call judges this
    // allocation alone.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    if (surface->samples)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(surface->samples),
                                         info.internalFormat, static_cast<GLsizei>(width),
                                         static_cast<GLsizei>(height));
    else
        glRenderbufferStorage(GL_RENDERBUFFER, info.internalFormat, static_cast<GLsizei>(width),
                              static_cast<GLsizei>(height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Returning here destroys surface, and its destructor deletes the renderbuffer.
    if (glGetError() != GL_NO_ERROR) return nullptr;
    return surface;
}

Texture::~Texture()
{
    // The level surfaces go first, while the texture they point back to is still whole.
    surfaces.clear();
    if (name && gl::HasContext())
    {
        if (Device* device = GetDevice()) device->ForgetTexture(this);
        glDeleteTextures(1, &name);
    }
}

std::unique_ptr<Texture> Texture::Create(UINT width, UINT height, UINT levels, DWORD usage, Format format)
{
    const gl::FormatInfo info = gl::Describe(format);
    // A depth texture holds one level and is made only when asked for as one.
    const bool depth = (usage & USAGE_DEPTHSTENCIL) != 0;
    if (!info.internalFormat || info.depth != depth || (depth && levels != 1) || width == 0 || height == 0 ||
        width > 16384 || height > 16384 || !gl::HasContext())
        return nullptr;
    const UINT fullChain = FullChain(width, height);
    std::unique_ptr<Texture> texture(new Texture());
    texture->width = width;
    texture->height = height;
    // Zero levels asks for the full chain, and a larger count is cut to it: 20 levels for 1024 x
    // 512 become 11.
    texture->levels = (levels == 0 || levels > fullChain) ? fullChain : levels;
    texture->format = format;
    texture->usage = usage;
    if (!texture->Allocate()) return nullptr;

    texture->MakeSurfaces();
    return texture;
}

// Counts the halvings of the longer side down to 1. For 640 x 480 the sizes run 640, 320, 160, 80,
// 40, 20, 10, 5, 2, 1, so the result is 10.
UINT Texture::FullChain(UINT width, UINT height)
{
    UINT levels = 1;
    for (UINT size = std::max(width, height); size > 1; size /= 2)
        ++levels;
    return levels;
}

void Texture::MakeSurfaces()
{
    for (UINT level = 0; level < levels; ++level)
    {
        std::unique_ptr<Surface> surface(new Surface());
        surface->desc = GetLevelDesc(level);
        // A plain pointer back to the owner: a level surface is valid only as long as its texture.
        surface->texture = this;
        surface->level = level;
        surfaces.push_back(std::move(surface));
    }
}

bool Texture::Allocate()
{
    const gl::FormatInfo info = gl::Describe(format);
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glGenTextures(1, &name);
    glActiveTexture(GL_TEXTURE15); // a unit the device never draws with
    glBindTexture(GL_TEXTURE_2D, name);
    for (UINT level = 0; level < levels; ++level)
    {
        // The shorter side reaches 0 first and is held at 1: level 10 of 1024 x 512 is 1 x 1, not
        // 1 x 0.
        const GLsizei w = static_cast<GLsizei>(std::max(1u, width >> level));
        const GLsizei h = static_cast<GLsizei>(std::max(1u, height >> level));
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(info.internalFormat), w, h, 0,
                     info.format, info.type, nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Limits sampling to the levels allocated above. OpenGL's default maximum is far higher, and a
    // mipmapped filter would then find the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    return glGetError() == GL_NO_ERROR;
}

// Makes no OpenGL call, so it works without a context. Size, levels and surfaces can be asked for
// at once, while name stays 0 until Ready loads the pixels.
std::unique_ptr<Texture> Texture::CreateFromFile(UINT width, UINT height, const std::string& path, bool halved)
{
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || path.empty()) return nullptr;
    std::unique_ptr<Texture> texture(new Texture());
    texture->fileWidth = width;
    texture->fileHeight = height;
    // Halving rounds down but never below 1: a width of 5 becomes 2, and 1 stays 1.
    texture->width = halved ? std::max(1u, width / 2) : width;
    texture->height = halved ? std::max(1u, height / 2) : height;
    texture->levels = FullChain(texture->width, texture->height);
    texture->format = Format::A8R8G8B8;
    texture->file = path;
    texture->MakeSurfaces();
    return texture;
}

// Called before drawing. A loaded texture returns at once; one from a file is allocated, filled
// through SetRows band by band and given its mip levels by FinishPixels.
bool Texture::Ready()
{
    if (Device* device = GetDevice()) lastDrawn = device->PresentCount();
    if (name) return true;
    if (file.empty() || unreadable || !gl::HasContext()) return false;
    // The file goes into the texture a band of rows at a time (a PNG is never whole in memory).
    if (Allocate())
    {
        // Starts true because SetRows can only turn it false, so it ends as the answer for all
        // bands together.
        opaque = true;
        const bool read = ReadImageRows(file, static_cast<int>(fileWidth), static_cast<int>(fileHeight),
                                        static_cast<int>(width), static_cast<int>(height),
                                        [this](int first, int count, const unsigned char* rgba)
                                        { SetRows(static_cast<UINT>(first), static_cast<UINT>(count), rgba); });
        if (read)
            FinishPixels();
        else
            Forget();
    }
    if (!name)
    {
        unreadable = true; // one try: a file that does not read now is reported once
        opaque = false;
        std::printf("Picture %s: no longer reads as it did, drawn empty\n", file.c_str());
    }
    return name != 0;
}

// Deletes only the OpenGL texture. The path, sizes and level surfaces stay, so Ready can load a
// file texture again under a new name.
void Texture::Forget()
{
    if (!name) return;
    if (Device* device = GetDevice()) device->ForgetTexture(this, false);
    glDeleteTextures(1, &name);
    name = 0;
}

bool Texture::Release()
{
    // Only a texture with a file can give up its pixels, since nothing else could bring them back.
    if (file.empty() || !name || !gl::HasContext()) return false;
    Forget();
    return true;
}

SurfaceDesc Texture::GetLevelDesc(UINT level) const
{
    if (level >= levels) return {};
    return {format, usage, std::max(1u, width >> level), std::max(1u, height >> level)};
}

// The texture keeps ownership of the returned surface; a level past the last gives nullptr.
Surface* Texture::GetSurfaceLevel(UINT level) const
{
    return level < surfaces.size() ? surfaces[level].get() : nullptr;
}

// Expects width x height pixels of four bytes, tightly packed. A file texture that is not loaded
// has no name yet and is refused.
bool Texture::SetPixels(const unsigned char* rgba)
{
    if (!rgba || !name || !gl::HasContext()) return false;
    opaque = true;
    SetRows(0, height, rgba);
    FinishPixels();
    return true;
}

void Texture::SetRows(UINT first, UINT count, const unsigned char* rgba)
{
    glActiveTexture(GL_TEXTURE15);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so v = 0 samples the top of the picture.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(first), static_cast<GLsizei>(width),
                    static_cast<GLsizei>(count), GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    const size_t pixels = static_cast<size_t>(width) * count;
    // Stops at the first pixel whose alpha is not 255, and later bands then skip the scan
    // entirely.
    for (size_t i = 0; i < pixels && opaque; ++i)
        opaque = rgba[i * 4 + 3] == 255;
}

// Must follow the last SetRows, because the smaller levels are computed from level 0 as it stands
// at this moment.
void Texture::FinishPixels()
{
    if (levels <= 1) return;
    glActiveTexture(GL_TEXTURE15);
    glBindTexture(GL_TEXTURE_2D, name);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}
} // namespace gfx
