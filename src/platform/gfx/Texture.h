// Textures and surfaces over OpenGL. A texture owns its mip levels; each level is a surface
// that can be bound as a render target. Depth surfaces and the back buffer are surfaces of
// their own. Every picture keeps its top row first: texture coordinate v = 0 is the top, in
// loaded images and in render targets alike.
#pragma once

#include "platform/gfx/GfxTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace gfx
{
class Texture;

class Surface
{
  public:
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    SurfaceDesc GetDesc() const { return desc; }
    Texture* GetTexture() const { return texture; } // none for depth surfaces and the back buffer
    UINT Samples() const { return samples; }

    // OpenGL side, for the device layer.
    unsigned GlTexture() const;
    unsigned GlRenderbuffer() const { return renderbuffer; }
    UINT Level() const { return level; }

    // A renderbuffer surface (depth surfaces, the back buffer). Nullptr when GL refuses it.
    static std::unique_ptr<Surface> CreateRenderbuffer(UINT width, UINT height, Format format, UINT samples);

  private:
    friend class Texture;
    Surface() = default;

    SurfaceDesc desc;
    Texture* texture = nullptr;
    UINT level = 0;
    unsigned renderbuffer = 0;
    UINT samples = 0;
};

class Texture
{
  public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // levels 0 makes the full mip chain down to 1 x 1. Nullptr when the format or size is refused.
    static std::unique_ptr<Texture> Create(UINT width, UINT height, UINT levels, DWORD usage, Format format);
    // An A8R8G8B8 picture of a file of width x height pixels, with its full mip chain, that reads
    // its pixels when it is first drawn: until then it holds no storage (the game makes every
    // screen's pictures at start-up and a run shows few of them). A halved picture is kept at half
    // the file's size each way (at least 1), its mip chain made from that.
    static std::unique_ptr<Texture> CreateFromFile(UINT width, UINT height, const std::string& path,
                                                   bool halved = false);
    // Reads the pixels of a picture that waits for its next draw, and stamps the draw. True when
    // the texture has its storage; a file that no longer reads gives a line, once, and the texture
    // stays empty.
    bool Ready();
    // Gives back the storage of a picture of a file; Ready reads the file again. False when there
    // was none to give back, or the texture is no picture of a file.
    bool Release();
    bool FromFile() const { return !file.empty(); }
    bool Resident() const { return name != 0; }
    // The device's count of presented frames when Ready last ran.
    unsigned long long LastDrawn() const { return lastDrawn; }

    UINT Width() const { return width; }
    UINT Height() const { return height; }
    UINT GetLevelCount() const { return levels; }
    Format GetFormat() const { return format; }
    DWORD Usage() const { return usage; }
    SurfaceDesc GetLevelDesc(UINT level) const;
    Surface* GetSurfaceLevel(UINT level) const;

    // Replaces level 0 with 8-bit RGBA pixels, top row first, and rebuilds the mip chain.
    bool SetPixels(const unsigned char* rgbaTopRowFirst);
    // Whether every pixel set last had full alpha: drawn blended, such a picture hides what is
    // behind it wherever it is drawn. False for targets and textures never given pixels.
    bool Opaque() const { return opaque; }

    unsigned GlName() const { return name; }

  private:
    Texture() = default;
    static UINT FullChain(UINT width, UINT height);
    void MakeSurfaces();
    bool Allocate();
    // Level 0's rows first..first+count-1 from 8-bit RGBA, top row first; clears `opaque` when one
    // is not. FinishPixels then rebuilds the mip chain from level 0.
    void SetRows(UINT first, UINT count, const unsigned char* rgba);
    void FinishPixels();
    // Gives the storage back to the device (the texture stays, empty).
    void Forget();

    unsigned name = 0;
    std::string file;         // the picture file of a texture made from one
    UINT fileWidth = 0, fileHeight = 0;
    bool unreadable = false;  // the file did not read as it did: tried no more
    unsigned long long lastDrawn = 0;
    UINT width = 0, height = 0, levels = 1;
    Format format = Format::Unknown;
    DWORD usage = 0;
    bool opaque = false;
    std::vector<std::unique_ptr<Surface>> surfaces;
};
} // namespace gfx
