// Textures shared by name: the default textures under their keys and every other texture under
// the path a caller used. A texture that failed to load stays stored as none, so asking again
// neither loads nor complains again.
#pragma once

#include "core/Singleton.h"

#include <map>
#include <memory>
#include <string>

namespace gfx
{
class Texture;
}

class TextureManager : public Singleton<TextureManager>
{
  public:
    TextureManager();
    ~TextureManager() override;

    // Loads the default table, in order, each under its key even when loading failed.
    void LoadDefaults();
    bool Has(const std::string& name) const;
    gfx::Texture* Get(const std::string& name) const; // none when absent
    // An existing name keeps its first texture (the new one is released).
    void Add(const std::string& name, std::unique_ptr<gfx::Texture> texture);
    // The stored texture, or the file at that path loaded and stored under it. Empty gives none.
    // A picture drawn scaled (one of the 3D world, a model's or a renderable's, or the font's
    // glyphs) is never shown pixel for pixel, so with halving on, one larger than HalvedAbove a
    // side is kept at half its size.
    gfx::Texture* GetOrLoad(const std::string& name, bool drawnScaled = false);
    void ReleaseAll();

    // Whether pictures drawn scaled that are loaded from now on are halved (low graphics quality).
    void SetHalveScaledPictures(bool halve) { halveScaledPictures = halve; }
    static constexpr unsigned HalvedAbove = 512;
    // Gives back the storage of every picture read from a file (the defaults aside, which effects
    // may hold) that no frame drew in the last `frames` presented frames; each is read again when
    // it is next drawn. How many were given back.
    size_t ReleaseIdle(unsigned long long frames);
    // Gives back the storage of that picture now (a screen that is left for a while); it is read
    // again when next drawn. False when it holds none.
    bool Release(const std::string& name);
    // Bytes of storage the pictures read from files hold now (every mip level).
    size_t ResidentPictureBytes() const;

  private:
    std::map<std::string, std::unique_ptr<gfx::Texture>> textures;
    bool halveScaledPictures = false;
};

// Frames a picture stays read after it was last drawn: ten seconds at 60 frames a second, so
// the menus' and story's pictures go once a level plays, and come back when shown again.
constexpr unsigned long long PictureIdleFrames = 600;

// A texture from an image file with a full mip chain and linear filtering (halved: at half the
// file's size); on failure the message box " Error Loading Texture" and none.
std::unique_ptr<gfx::Texture> LoadTexture(const std::string& path, bool halved = false);
