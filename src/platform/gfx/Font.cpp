/*
 * Turns UTF-8 text into textured quads from a glyph atlas built once per font. Create rasterises
 * both character ranges into a coverage bitmap, records where each glyph landed and uploads the
 * bitmap as the alpha of a white texture. TextWidth and AppendQuads decode and advance in the same
 * way, so measured and drawn text agree. DrawText fills the shared vertex list, shadow first, and
 * Submit sends it in one draw call.
 */
#include "platform/gfx/Font.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/ScreenStates.h"
#include "platform/os/Paths.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gfx
{
namespace
{
constexpr int kAtlasWidth = 512;
constexpr int kAtlasHeight = 512;
// Printable ASCII, then the printable half of Latin-1.
constexpr int kFirstAscii = 32, kAsciiCount = 95;
// Codes 127 to 159 fall between the two ranges and have no slot in either table.
constexpr int kFirstLatin1 = 160, kLatin1Count = 96;
// Must stay inside the ASCII range, because Find indexes the ascii table with it unchecked.
constexpr int kMissing = '?';

// An unopenable file and an empty one both give an empty vector, which Create treats as a failure.
std::vector<unsigned char> ReadWholeFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    FILE* file = os::OpenFile(path, "rb");
    if (!file) return bytes;
    unsigned char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    return bytes;
}

// Next code point of UTF-8 text; a malformed byte stands for itself.
unsigned NextCodePoint(const std::string& text, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned first = byte(i++);
    if (first < 0x80) return first;
    int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
    // Stray continuation bytes and sequences cut off by the end of the text come back as the
    // single byte, so no read passes the end.
    if (extra == 0 || i + extra > text.size()) return first;
    // Keeps the payload bits of the lead byte: five, four or three for one, two or three extra
    // bytes. For C3 A9 this gives 3, and the loop makes it (3 << 6) | 0x29 = 233.
    unsigned code = first & (0x3F >> extra);
    for (int k = 0; k < extra; ++k)
    {
        // i has moved past the first byte only, so the bytes after a broken sequence are decoded
        // afresh on the next call.
        if ((byte(i + k) & 0xC0) != 0x80) return first;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += extra;
    return code;
}

} // namespace

struct Font::Glyphs
{
    struct Glyph
    {
        int atlasX0 = 0, atlasY0 = 0, atlasX1 = 0, atlasY1 = 0; // texels of the atlas
        int xoff = 0, yoff = 0;                                 // bitmap corner from the pen
        float xadvance = 0.0f;
    };
    Glyph ascii[kAsciiCount];
    Glyph latin1[kLatin1Count];

    // The glyph of a code point, '?' for one the atlas lacks, none for control characters.
    const Glyph* Find(unsigned code) const
    {
        if (code >= kFirstAscii && code < kFirstAscii + kAsciiCount) return &ascii[code - kFirstAscii];
        if (code >= kFirstLatin1 && code < kFirstLatin1 + kLatin1Count) return &latin1[code - kFirstLatin1];
        // Reached only by codes outside both tables; the test must precede the fallback, or a tab
        // would show as '?'.
        if (code < kFirstAscii) return nullptr;
        return &ascii[kMissing - kFirstAscii];
    }
};

// Defined here because the header only declares Glyphs, and unique_ptr needs the complete type to
// delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Create(Device* device, int height, int averageWidth, const std::string& fontFile)
{
    // stbtt_fontinfo points into this buffer rather than copying it, so data must live until the
    // last glyph is baked.
    const std::vector<unsigned char> data = ReadWholeFile(fontFile);
    stbtt_fontinfo info;
    if (data.empty() || height <= 0 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
    {
        std::printf("Font: cannot read the TrueType font %s\n", fontFile.c_str());
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->device = device;
    font->height = height;
    const float scaleY = stbtt_ScaleForPixelHeight(&info, static_cast<float>(height));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // Rounded to whole pixels so that baselines, and with them glyph rows, fall on pixel
    // boundaries.
    font->ascent = static_cast<int>(std::lround(ascent * scaleY));

    // Narrowed (or widened) so the printable ASCII characters average averageWidth pixels.
    float scaleX = scaleY;
    if (averageWidth > 0)
    {
        float total = 0.0f;
        for (int code = kFirstAscii; code < kFirstAscii + kAsciiCount; ++code)
        {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, code, &advance, &bearing);
            total += advance * scaleY;
        }
        // Only the horizontal scale changes, so the height stays as requested. If the 95 advances
        // total 950 pixels and averageWidth is 8, scaleX is scaleY * 8 * 95 / 950, or 0.8 of
        // scaleY.
        if (total > 0.0f) scaleX = scaleY * averageWidth * kAsciiCount / total;
    }

    // Shelf packing, one texel of space around each glyph so linear filtering never bleeds.
    font->glyphs = std::make_unique<Glyphs>();
    // Zero-initialised, so the gaps between glyphs stay fully transparent.
    std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasWidth) * kAtlasHeight);
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    // Places one glyph at the shelf cursor and returns false only when the atlas has no height
    // left.
    const auto bake = [&](int code, Glyphs::Glyph& glyph)
    {
        const int index = stbtt_FindGlyphIndex(&info, code);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        glyph.xadvance = advance * scaleX;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, scaleX, scaleY, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // Blank glyphs such as the space take no atlas room, but their advance is already stored,
        // so they still move the pen.
        if (w <= 0 || h <= 0) return true;
        // With shelfX at 500, a glyph 11 texels wide still fits (512) while one of 12 opens a new
        // shelf below the tallest glyph of this one.
        if (shelfX + w + 1 > kAtlasWidth)
        {
            shelfX = 1;
            shelfY += shelfHeight + 1;
            shelfHeight = 0;
        }
        if (shelfY + h + 1 > kAtlasHeight) return false;
        stbtt_MakeGlyphBitmap(&info, &coverage[static_cast<size_t>(shelfY) * kAtlasWidth + shelfX], w, h,
                              kAtlasWidth, scaleX, scaleY, index);
        glyph.atlasX0 = shelfX;
        glyph.atlasY0 = shelfY;
        glyph.atlasX1 = shelfX + w;
        glyph.atlasY1 = shelfY + h;
        glyph.xoff = x0;
        // Measured downwards from the baseline, so it is negative for a glyph rising above it: -12
        // on a baseline at 20 puts the top at 8.
        glyph.yoff = y0;
        shelfX += w + 1;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    };
    bool packed = true;
    for (int i = 0; i < kAsciiCount && packed; ++i)
        packed = bake(kFirstAscii + i, font->glyphs->ascii[i]);
    for (int i = 0; i < kLatin1Count && packed; ++i)
        packed = bake(kFirstLatin1 + i, font->glyphs->latin1[i]);
    // One glyph without room fails the whole font, so a returned font has every slot filled in.
    if (!packed)
    {
        std::printf("Font: %s at %d pixels does not fit its atlas\n", fontFile.c_str(), height);
        return nullptr;
    }

    if (device)
    {
        // White everywhere; the glyph coverage is the alpha, so the vertex colour tints it.
        std::vector<unsigned char> rgba(coverage.size() * 4, 255);
        for (size_t i = 0; i < coverage.size(); ++i)
            rgba[i * 4 + 3] = coverage[i];
        font->atlas = device->CreateTexture(kAtlasWidth, kAtlasHeight, 1, 0, Format::A8R8G8B8);
        if (font->atlas) font->atlas->SetPixels(rgba.data());
    }
    return font;
}

// Sums the unrounded advances and rounds up once at the end; glyph bitmaps reaching past their
// advance are not counted.
int Font::TextWidth(const std::string& text) const
{
    float widest = 0.0f, x = 0.0f;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned code = NextCodePoint(text, i);
        if (code == '\n')
        {
            x = 0.0f;
            continue;
        }
        if (const Glyphs::Glyph* glyph = glyphs->Find(code))
        {
            x += glyph->xadvance;
            if (x > widest) widest = x;
        }
    }
    return static_cast<int>(std::ceil(widest));
}

// Appends without clearing, which lets DrawText stack the shadow and the text in one list.
void Font::AppendQuads(const std::string& text, const Rect& rect, float offset, D3DCOLOR colour)
{
    const float left = static_cast<float>(rect.left) + offset;
    float x = left;
    float baseline = static_cast<float>(rect.top + ascent) + offset;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned code = NextCodePoint(text, i);
        if (code == '\n')
        {
            x = left;
            baseline += static_cast<float>(height);
            continue;
        }
        const Glyphs::Glyph* glyph = glyphs->Find(code);
        if (!glyph) continue;
        // Whole pixels, so every texel lands on one screen pixel and the text stays sharp.
        const float x0 = std::floor(x + 0.5f) + glyph->xoff, y0 = baseline + glyph->yoff;
        const float x1 = x0 + (glyph->atlasX1 - glyph->atlasX0), y1 = y0 + (glyph->atlasY1 - glyph->atlasY0);
        // The pen keeps its fraction, since only the quad's position is rounded, so rounding
        // errors do not build up along a line. Advancing before the test below lets skipped glyphs
        // still take their space.
        x += glyph->xadvance;
        if (x1 <= x0 || x0 >= rect.right || y0 >= rect.bottom || x1 <= rect.left || y1 <= rect.top) continue;
        const float u0 = glyph->atlasX0 / static_cast<float>(kAtlasWidth),
                    v0 = glyph->atlasY0 / static_cast<float>(kAtlasHeight);
        const float u1 = glyph->atlasX1 / static_cast<float>(kAtlasWidth),
                    v1 = glyph->atlasY1 / static_cast<float>(kAtlasHeight);
        // Two triangles sharing the top-right to bottom-left diagonal, both clockwise on screen.
        const Vertex corners[6] = {{x0, y0, 0.0f, colour, u0, v0}, {x1, y0, 0.0f, colour, u1, v0},
                                   {x0, y1, 0.0f, colour, u0, v1}, {x1, y0, 0.0f, colour, u1, v0},
                                   {x1, y1, 0.0f, colour, u1, v1}, {x0, y1, 0.0f, colour, u0, v1}};
        vertices.insert(vertices.end(), corners, corners + 6);
    }
}

int Font::DrawText(const std::string& text, const Rect& rect, D3DCOLOR colour)
{
    int lines = 1;
    for (const char c : text)
        if (c == '\n') ++lines;
    // Without a device or atlas the height is still returned, so layout works the same; "a\nb"
    // counts as two lines.
    if (!device || !atlas || text.empty()) return text.empty() ? 0 : lines * height;

    vertices.clear();
    // A soft dark shadow one pixel down and right keeps the text readable on any picture.
    const DWORD shadowAlpha = ((colour >> 24) & 0xFF) * 3 / 4;
    // Black at three quarters of the text's alpha, 255 becoming 191, so the shadow fades with the
    // text. It goes in first so that the text is drawn over it.
    AppendQuads(text, rect, 1.0f, shadowAlpha << 24);
    AppendQuads(text, rect, 0.0f, colour);
    Submit();
    return lines * height;
}

void Font::Submit()
{
    if (vertices.empty()) return;
    ScreenStates states(device, false);
    Viewport viewport;
    device->GetViewport(&viewport);
    D3DXMATRIX identity, projection;
    D3DXMatrixIdentity(&identity);
    // Pixels of the viewport, y down.
    D3DXMatrixOrthoOffCenterLH(
        &projection, static_cast<float>(viewport.X), static_cast<float>(viewport.X + viewport.Width),
        static_cast<float>(viewport.Y + viewport.Height), static_cast<float>(viewport.Y), 0.0f, 1.0f);
    // With world and view at identity, vertex positions are read directly as the pixels the
    // projection expects.
    device->SetTransform(TransformState::World, &identity);
    device->SetTransform(TransformState::View, &identity);
    device->SetTransform(TransformState::Projection, &projection);
    device->SetRenderState(RenderState::Lighting, FALSE);
    device->SetTexture(0, atlas.get());
    // The members of Vertex must keep this format's order: position, diffuse colour, one texture
    // coordinate pair.
    device->SetFVF(VertexFormat::PositionDiffuseTex1);
    device->DrawPrimitiveUP(PrimitiveType::TriangleList, static_cast<UINT>(vertices.size() / 3),
                            vertices.data(), sizeof(Vertex));
}
} // namespace gfx
