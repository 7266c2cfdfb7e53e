// Screen text in a TrueType font (stb_truetype): the printable Latin-1 characters are
// rasterised once at the requested pixel height into an alpha atlas, and each DrawText call
// draws one textured quad per glyph through the device's fixed-function program. Stands in for
// the D3DX font the overlay was written against.
#pragma once

#include "platform/gfx/GfxTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace gfx
{
class Device;
class Texture;

class Font
{
  public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font file at `height` pixels from the top of the tallest ascender to the bottom of the
    // lowest descender (the cell height). averageWidth > 0 narrows or widens the glyphs until
    // the printable ASCII characters average that many pixels; 0 keeps the face's own width.
    // Nullptr, with one line naming the file, when the file cannot be read or is no TrueType
    // font. The atlas texture needs the device; without one the font measures but draws nothing.
    static std::unique_ptr<Font> Create(Device* device, int height, int averageWidth,
                                        const std::string& fontFile);

    // Left- and top-aligned text inside rect, clipped to it; '\n' starts a new line. UTF-8; a
    // character the atlas lacks is drawn as '?'. Returns the height of the lines drawn.
    int DrawText(const std::string& text, const Rect& rect, D3DCOLOR colour);
    // Pixel width of the longest line.
    int TextWidth(const std::string& text) const;
    int LineHeight() const { return height; }

  private:
    Font() = default;
    struct Glyphs;
    struct Vertex
    {
        float x, y, z;
        DWORD colour;
        float u, v;
    };
    void AppendQuads(const std::string& text, const Rect& rect, float offset, D3DCOLOR colour);
    void Submit();

    Device* device = nullptr;
    int height = 0;
    int ascent = 0; // pixels from the top of a line to its baseline
    std::unique_ptr<Glyphs> glyphs;
    std::unique_ptr<Texture> atlas;
    std::vector<Vertex> vertices; // kept between calls so drawing does not allocate
};
} // namespace gfx
