/*
 * Draws two kinds of text, both queued during a frame. Overlay text and numbers go through a
 * system font: the print methods queue them, and DrawOverlay and DrawOverlayNumbers draw and empty
 * the queues. Bitmap text is built by PrintCustom from glyph templates that Initialize makes, then
 * drawn and emptied by DrawCustom. Whatever should stay on screen must be printed again each
 * frame. Text nodes and sprites go back to spare lists for reuse.
 */
#include "graphics/Text.h"

#include "core/Globals.h"
#include "graphics/Quad2D.h"
#include "graphics/TextureManager.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Font.h"
#include "platform/os/Paths.h"

#include <cstdio>

namespace
{
// Our overlay face: a free bold sans from Debian at the overlay's height. The overlay's layout
// estimates a line's width from its length, so the face is narrowed to that estimate's average.
const char* const OverlayFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

const char* const CustomFontSheet = "Art Assets\\Textures\\custom_fonts_sprite_sheet.PNG";
constexpr int CustomCellSize = 128;

// Advance estimates of the overlay layout, per character of the font's height.
constexpr float RightAlignWidth = 0.45f;
constexpr float InfoValueWidth = 0.42f;
// Scaled by InfoValueWidth before use, so the parts of a vector stand about 53 pixels apart (126 x
// 0.42).
constexpr float InfoVectorStride = 126.0f;
constexpr int OverlayAverageWidth = 8; // about 18 x 0.45

// A run of characters with both ends included, in one row of the sheet; a character's column is
// its distance from first.
struct CustomCharacters
{
    char first, last;
    int row;
    const char* spriteName;
};

// The sheet's rows: digits, then the alphabet from 'a' to 'y' in rows of ten, then the space.
const CustomCharacters CustomFontTable[] = {
    {'0', '9', 0, "customText"},     {'a', 'j', 1, "customAlphabet"}, {'k', 't', 2, "customAlphabet"},
    {'u', 'y', 3, "customAlphabet"}, {' ', ' ', 9, "customAlphabet"},
};
} // namespace

Text::Text()
{
    std::printf("System : Text Instance Created \n");
    SetInfoPrinter(this);
}

Text::~Text()
{
    // Unregisters only itself: if another printer has been set since, it stays in place.
    if (&InfoPrinter() == this) SetInfoPrinter(nullptr);
    std::printf("System : Text Instance Destroyed \n");
}

void Text::Initialize()
{
    // Files are tried in order, and the first one that exists and yields a font is kept.
    for (const char* file : OverlayFontFiles)
    {
        if (!os::FileExists(file)) continue;
        font = gfx::Font::Create(gfx::GetDevice(), fontHeight, OverlayAverageWidth, file);
        if (font) break;
    }
    if (!font) std::printf("Text: no overlay font found; the debug overlay shows no text\n");

    // The glyphs' 128-pixel cells are drawn at most some 100 pixels high, mostly 36: drawn scaled.
    TextureManager::Instance()->GetOrLoad(CustomFontSheet, true);
    int sheetWidth = 0, sheetHeight = 0;
    if (!ReadImageSize(CustomFontSheet, &sheetWidth, &sheetHeight))
        std::printf("Text: cannot read the bitmap font %s\n", CustomFontSheet);
    m_CustomFontsMap.clear();
    for (const CustomCharacters& range : CustomFontTable)
    {
        for (char c = range.first; c <= range.last; ++c)
        {
            auto sprite = std::make_unique<ScreenSprite>();
            // The column comes from the character: 'w' lies in the run from 'u', so it is row 3,
            // column 2. These sprites serve as templates and are not drawn themselves.
            InitSprite(CustomFontSheet, sprite.get(), 0.0f, 0.0f, 0.0f, sheetWidth / 2.0f, sheetHeight / 2.0f,
                       range.row, c - range.first, CustomCellSize, CustomCellSize, SPRITE_GLYPH,
                       range.spriteName);
            m_CustomFontsMap[c] = std::move(sprite);
        }
    }
}

// Ends the life of the queued bitmap texts but keeps their sprites, which GlyphLike hands out
// again.
void Text::Free()
{
    for (auto& [text, sprites] : customTexts)
        for (std::unique_ptr<ScreenSprite>& sprite : sprites)
            spareSprites.push_back(std::move(sprite));
    customTexts.clear();
}

// -- Overlay ---------------------------------------------------------------------------------

void Text::Print(std::string_view text, float x, float y, int alignment)
{
    if (alignment == TEXT_LEFT_EDGE)
        x = 0.0f;
    else if (alignment == TEXT_RIGHT_ALIGNED)
        x = screenWidth - text.size() * fontHeight * RightAlignWidth;
    QueueText(debugTexts, text, x, y);
}

void Text::PrintNumber(float x, float y, double value)
{
    debugNumbers.push_back({value, x, y});
}

void Text::InfoLabel(const std::string& label, bool newLine)
{
    // Moves down before queuing, so the label and the values added after it share this line.
    if (newLine) ++infoLine;
    QueueText(infoTexts, label, 0.0f, static_cast<float>(infoLine * fontHeight));
}

void Text::InfoValue(const std::string& label, double value)
{
    // Places the value behind the label's estimated width, cut to whole pixels: 10 characters at
    // height 18 give 75.6, so 75.
    const float x = static_cast<float>(static_cast<int>(label.size() * fontHeight * InfoValueWidth));
    infoNumbers.push_back({value, x, static_cast<float>(infoLine * fontHeight)});
}

void Text::AddInfoText(const std::string& text, bool newLine)
{
    InfoLabel(text, newLine);
}

void Text::AddInfoFloat(const std::string& label, float value, bool newLine)
{
    InfoLabel(label, newLine);
    InfoValue(label, value);
}

void Text::AddInfoInt(const std::string& label, int value, bool newLine)
{
    InfoLabel(label, newLine);
    InfoValue(label, value);
}

void Text::AddInfoBool(const std::string& label, bool value, bool newLine)
{
    InfoLabel(label, newLine);
    InfoValue(label, value ? 1.0 : 0.0);
}

void Text::AddInfoVector(const std::string& label, float x, float y, float z, bool newLine)
{
    InfoLabel(label, newLine);
    const float values[3] = {x, y, z};
    for (int i = 0; i < 3; ++i)
    {
        // For a label of 10 characters at height 18 the three parts start at 75, 128 and 181.
        const float at = static_cast<float>(
            static_cast<int>((label.size() * fontHeight + InfoVectorStride * i) * InfoValueWidth));
        infoNumbers.push_back({values[i], at, static_cast<float>(infoLine * fontHeight)});
    }
}

// Takes a spare node if there is one, so a steady overlay need not allocate map nodes each frame.
void Text::QueueText(TextQueue& texts, std::string_view text, float x, float y)
{
    if (spareTextNodes.empty())
    {
        texts.emplace(std::string(text), std::make_pair(x, y));
        return;
    }
    // The node has to be moved out before pop_back, which destroys the emptied slot.
    TextQueue::node_type node = std::move(spareTextNodes.back());
    spareTextNodes.pop_back();
    node.key() = text;
    node.mapped() = {x, y};
    texts.insert(std::move(node)); // after equal texts, as emplace puts it
}

void Text::RecycleTexts(TextQueue& texts)
{
    while (!texts.empty())
        spareTextNodes.push_back(texts.extract(texts.begin()));
}

void Text::DrawTexts(TextQueue& texts)
{
    if (font)
    {
        for (const auto& [text, at] : texts)
        {
            // The rectangle reaches a full screen's size from the starting point, leaving room for
            // long lines.
            const gfx::Rect rect{static_cast<LONG>(at.first), static_cast<LONG>(at.second),
                                 static_cast<LONG>(at.first) + screenWidth,
                                 static_cast<LONG>(at.second) + screenHeight};
            font->DrawText(text, rect, debugColour);
        }
    }
    // Runs without a font too, or the queue would grow every frame.
    RecycleTexts(texts);
}

void Text::DrawNumbers(NumberQueue& numbers)
{
    if (font)
    {
        char digits[64];
        for (const QueuedNumber& number : numbers)
        {
            // One decimal, so 3.14159 shows as 3.1. The largest float has 39 digits before the
            // point, which fits the buffer.
            std::snprintf(digits, sizeof digits, "%.1f", static_cast<float>(number.value));
            const gfx::Rect rect{static_cast<LONG>(number.x), static_cast<LONG>(number.y),
                                 static_cast<LONG>(number.x) + screenWidth,
                                 static_cast<LONG>(number.y) + screenHeight};
            font->DrawText(digits, rect, debugColour);
        }
    }
    numbers.clear();
}

void Text::DrawOverlay()
{
    DrawTexts(debugTexts);
    DrawTexts(infoTexts);
    // The next frame's info lines start from the top again. Queued numbers already hold their y,
    // so they can be drawn after this.
    infoLine = 0;
}

void Text::DrawOverlayNumbers()
{
    DrawNumbers(debugNumbers);
    DrawNumbers(infoNumbers);
}

// Leaves the same empty state as drawing would, for a frame whose overlay is not shown.
void Text::DiscardOverlay()
{
    RecycleTexts(debugTexts);
    RecycleTexts(infoTexts);
    debugNumbers.clear();
    infoNumbers.clear();
    infoLine = 0;
}

// -- Bitmap font -----------------------------------------------------------------------------

std::unique_ptr<ScreenSprite> Text::GlyphLike(const ScreenSprite& glyphTemplate)
{
    std::unique_ptr<ScreenSprite> sprite;
    // A reused sprite may have been another glyph, so its texture, frame and flags are overwritten
    // below; PrintCustom then sets position and size.
    if (!spareSprites.empty())
    {
        sprite = std::move(spareSprites.back());
        spareSprites.pop_back();
    }
    else
        sprite = std::make_unique<ScreenSprite>();
    // As InitSprite makes it from the template's sheet, without reading the file again.
    const Quad2D& cell = *glyphTemplate.quad;
    if (!sprite->quad) sprite->quad = std::make_unique<Quad2D>();
    Quad2D& quad = *sprite->quad;
    quad.texture = cell.texture;
    quad.quadVertices = cell.quadVertices;
    quad.quadIndices = cell.quadIndices;
    quad.textureFile = cell.textureFile;
    quad.textureWidth = cell.textureWidth;
    quad.textureHeight = cell.textureHeight;
    quad.frameRow = cell.frameRow;
    quad.frameColumn = cell.frameColumn;
    quad.frameWidth = cell.frameWidth;
    quad.frameHeight = cell.frameHeight;
    quad.SetFrame(cell.frameRow, cell.frameColumn, cell.frameWidth, cell.frameHeight);
    quad.colour = cell.colour;
    quad.visible = true;
    sprite->kind = glyphTemplate.kind;
    sprite->name = glyphTemplate.name;
    sprite->label.reset();
    sprite->visible = true;
    sprite->hovered = sprite->clicked = false;
    return sprite;
}

void Text::PrintCustom(const std::string& text, const D3DXVECTOR3& position, float size, float spacing)
{
    // Keyed by the text: printing the same string twice in a frame adds to one list, and both
    // copies are drawn.
    std::vector<std::unique_ptr<ScreenSprite>>& sprites = customTexts[text];
    D3DXVECTOR3 pen = position;
    for (const char c : text)
    {
        const auto found = m_CustomFontsMap.find(c);
        if (found == m_CustomFontsMap.end())
        {
            std::printf("Character %c not found in m_CustomFontsMap!\n", c);
            // The pen does not move for a missing character, so the following ones close up.
            continue;
        }
        // Advances before placing, so the first glyph stands one step right of the position: from
        // x 100 with size 20 and spacing 1.5, glyphs land at 130, 160 and so on.
        pen.x += size * spacing;
        std::unique_ptr<ScreenSprite> sprite = GlyphLike(*found->second);
        sprite->x = pen.x;
        sprite->y = pen.y;
        sprite->z = pen.z;
        sprite->width = sprite->initialWidth = 2.0f * size;
        sprite->height = sprite->initialHeight = 2.0f * size;
        sprite->right = sprite->x + sprite->width;
        sprite->bottom = sprite->y + sprite->height;
        sprite->left = sprite->x - sprite->width;
        sprite->top = sprite->y - sprite->height;
        sprites.push_back(std::move(sprite));
    }
}

void Text::PrintCustomNumber(int value, const D3DXVECTOR3& position, float size, float spacing)
{
    PrintCustom(std::to_string(value), position, size, spacing);
}

void Text::DrawCustom()
{
    gfx::Device* device = gfx::GetDevice();
    for (auto& [text, sprites] : customTexts)
    {
        for (std::unique_ptr<ScreenSprite>& sprite : sprites)
        {
            // The world matrix must be rebuilt from the new position before the device receives
            // it.
            UpdateSpriteWorld(sprite.get());
            if (!device) continue;
            device->SetTransform(gfx::TransformState::World, &sprite->world);
            DrawSprite(sprite.get());
        }
    }
    // Recycles the sprites even if there was no device to draw them, so texts do not pile up.
    Free();
}
