#include "graphics/TextureManager.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Texture.h"
#include "platform/os/Win32.h"

namespace
{
struct DefaultTexture
{
    const char* key;
    const char* file;
};

const DefaultTexture DefaultTextures[] = {
    {"DefaultPrimitiveTex", "default_Primitive_Tex.png"},
    {"DefaultRedTex", "default_Red_Tex.png"},
    {"DefaultBlueTex", "default_Blue_Tex.png"},
    {"DefaultGreenTex", "default_Green_Tex.png"},
    {"DefaultQuad2DTex", "default_Quad2D_Tex.png"},
    {"FireParticle", "Particles\\Fire.png"},
    {"SmokeParticle", "Particles\\Smoke.png"},
    {"SnowParticle", "Particles\\Snow.png"},
    {"GlitterParticle", "Particles\\Star.png"},
    {"Butterfly", "Particles\\ButterflySprite.png"},
    {"MagicVfx", "Particles\\Magic_Effect.png"},
    {"RandomNormalTex", "default_Normal_Tex.png"},
};
} // namespace

std::unique_ptr<gfx::Texture> LoadTexture(const std::string& path)
{
    std::unique_ptr<gfx::Texture> texture = gfx::CreateTextureFromFile(gfx::GetDevice(), path);
    if (!texture) MessageBoxA(nullptr, ("Error loading texture " + path).c_str(), "GraphicsManager Error", MB_OK);
    return texture;
}

TextureManager::TextureManager() = default;
TextureManager::~TextureManager() = default;

void TextureManager::LoadDefaults()
{
    for (const DefaultTexture& entry : DefaultTextures)
        Add(entry.key, LoadTexture(std::string("Art Assets\\Textures\\") + entry.file));
}

bool TextureManager::Has(const std::string& name) const
{
    return textures.count(name) != 0;
}

gfx::Texture* TextureManager::Get(const std::string& name) const
{
    const auto found = textures.find(name);
    return found == textures.end() ? nullptr : found->second.get();
}

void TextureManager::Add(const std::string& name, std::unique_ptr<gfx::Texture> texture)
{
    textures.emplace(name, std::move(texture));
}

gfx::Texture* TextureManager::GetOrLoad(const std::string& name)
{
    if (name.empty()) return nullptr;
    if (!Has(name)) Add(name, LoadTexture(name));
    return Get(name);
}

void TextureManager::ReleaseAll()
{
    textures.clear();
}
