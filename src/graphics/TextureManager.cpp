/*
 * Keeps one owned texture per name in a map and hands out plain pointers to them. GetOrLoad fills
 * the map on the first request, through LoadTexture and Add, and answers from it afterwards; a
 * null entry counts as present and records a load that failed. ReleaseIdle and Release give up
 * only a texture's storage and leave its entry in place, so pointers already handed out stay
 * usable, whereas ReleaseAll destroys the textures themselves.
 */
#include "graphics/TextureManager.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Texture.h"
#include "platform/os/Win32.h"

#include <algorithm>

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

// Compares with the table's keys, not its file names. ReleaseIdle and Release both ask this first,
// which is what keeps the default textures' storage in place.
bool IsDefault(const std::string& name)
{
    for (const DefaultTexture& entry : DefaultTextures)
        if (name == entry.key) return true;
    return false;
}
} // namespace

std::unique_ptr<gfx::Texture> LoadTexture(const std::string& path, bool halved)
{
    std::unique_ptr<gfx::Texture> texture = gfx::CreateTextureFromFile(gfx::GetDevice(), path, nullptr, halved);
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

gfx::Texture* TextureManager::GetOrLoad(const std::string& name, bool drawnScaled)
{
    if (name.empty()) return nullptr;
    if (!Has(name))
    {
        gfx::ImageInfo size;
        // The tests run from cheap to dear, so the file's header is consulted only when halving is
        // on and the picture is drawn scaled. The longer side decides: 1024 x 256 is halved, 512 x
        // 512 is not.
        const bool halved = halveScaledPictures && drawnScaled && gfx::GetImageInfoFromFile(name, &size) &&
                            std::max(size.Width, size.Height) > HalvedAbove;
        Add(name, LoadTexture(name, halved));
    }
    return Get(name);
}

size_t TextureManager::ReleaseIdle(unsigned long long frames)
{
    const gfx::Device* device = gfx::GetDevice();
    if (!device) return 0;
    const unsigned long long now = device->PresentCount();
    size_t released = 0;
    // Null entries are failed loads and are passed over. With frames at 600, a picture last drawn
    // at present 1000 is kept at present 1600 and given back from 1601 on.
    for (auto& [name, texture] : textures)
        if (texture && texture->Resident() && now - texture->LastDrawn() > frames && !IsDefault(name) &&
            texture->Release())
            ++released;
    return released;
}

bool TextureManager::Release(const std::string& name)
{
    gfx::Texture* texture = Get(name);
    return texture && !IsDefault(name) && texture->Release();
}

size_t TextureManager::ResidentPictureBytes() const
{
    size_t bytes = 0;
    for (const auto& [name, texture] : textures)
        if (texture && texture->FromFile() && texture->Resident())
            for (UINT level = 0; level < texture->GetLevelCount(); ++level)
            {
                const gfx::SurfaceDesc desc = texture->GetLevelDesc(level);
                // Counts four bytes a pixel whatever the format: a 256 x 256 level adds 262144
                // bytes and the 128 x 128 level below it 65536. The cast makes the product a
                // size_t before it can overflow.
                bytes += static_cast<size_t>(desc.Width) * desc.Height * 4;
            }
    return bytes;
}

void TextureManager::ReleaseAll()
{
    // Pointers obtained from Get or GetOrLoad dangle after this.
    textures.clear();
}
