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
    gfx::Texture* GetOrLoad(const std::string& name);
    void ReleaseAll();

  private:
    std::map<std::string, std::unique_ptr<gfx::Texture>> textures;
};

// A texture from an image file with a full mip chain and linear filtering; on failure the message
// box " Error Loading Texture" and none.
std::unique_ptr<gfx::Texture> LoadTexture(const std::string& path);
