// Words and numbers on the screen. The debug overlay queues lines and numbers during the frame
// (with the components' information blocks) and draws them in a system font while the debug
// display is on; the bitmap font lays out game text (coins, timers) as one screen sprite per
// character cut from "custom_fonts_sprite_sheet.PNG", drawn by the UI once per frame.
#pragma once

#include "core/IManager.h"
#include "core/Singleton.h"
#include "graphics/ScreenSprite.h"
#include "objects/InfoPrinter.h"
#include "platform/math/D3DXMath.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gfx
{
class Font;
}

enum TextAlignment : int
{
    TEXT_LEFT_EDGE = 0,     // x = 0
    TEXT_RIGHT_ALIGNED = 1, // estimated from the number of characters
    TEXT_AT_X = 2,          // the given x
};

class Text : public Singleton<Text>, public IManager, public IInfoPrinter
{
  public:
    struct QueuedNumber
    {
        double value;
        float x, y;
    };
    using TextQueue = std::multimap<std::string, std::pair<float, float>>; // equal texts keep queuing order
    using NumberQueue = std::vector<QueuedNumber>;

    Text();
    ~Text() override;

    // Creates the overlay font and the bitmap font's template sprites (needs the device).
    void Initialize() override;
    void Update() override {}
    // Deletes the bitmap-font strings queued this frame.
    void Free() override;

    void Print(std::string_view text, float x, float y, int alignment);
    void PrintNumber(float x, float y, double value);

    // The components' information blocks: with newLine set the block moves down one line first.
    void AddInfoText(const std::string& text, bool newLine) override;
    void AddInfoFloat(const std::string& label, float value, bool newLine) override;
    void AddInfoInt(const std::string& label, int value, bool newLine) override;
    void AddInfoBool(const std::string& label, bool value, bool newLine) override;
    void AddInfoVector(const std::string& label, float x, float y, float z, bool newLine) override;

    // Draw the queued overlay lines (then numbers) and empty their queues.
    void DrawOverlay();
    void DrawOverlayNumbers();
    // Empties the overlay queues without drawing, while the debug display is off.
    void DiscardOverlay();

    // Bitmap-font text: the pen starts at position and moves size x spacing right before each
    // character it has a cell for; glyphs are 2 x size square.
    void PrintCustom(const std::string& text, const D3DXVECTOR3& position, float size, float spacing);
    void PrintCustomNumber(int value, const D3DXVECTOR3& position, float size, float spacing);
    // Draws every queued bitmap-font string, then deletes them.
    void DrawCustom();

    static constexpr D3DCOLOR debugColourValue = 0xFF00FF00;
    static constexpr int fontHeight = 18;

    std::unique_ptr<gfx::Font> font;
    D3DCOLOR debugColour = debugColourValue;
    TextQueue debugTexts;
    NumberQueue debugNumbers;
    TextQueue infoTexts;
    NumberQueue infoNumbers;
    int infoLine = 0;
    std::map<char, std::unique_ptr<ScreenSprite>> m_CustomFontsMap;
    std::map<std::string, std::vector<std::unique_ptr<ScreenSprite>>> customTexts;

  private:
    void InfoLabel(const std::string& label, bool newLine);
    void InfoValue(const std::string& label, double value);
    void DrawTexts(TextQueue& texts);
    // Queues through the nodes of earlier frames, so steady overlay text allocates nothing.
    void QueueText(TextQueue& texts, std::string_view text, float x, float y);
    void RecycleTexts(TextQueue& texts);
    void DrawNumbers(NumberQueue& numbers);
    std::unique_ptr<ScreenSprite> GlyphLike(const ScreenSprite& glyphTemplate);

    // Sprites of earlier frames, kept for reuse so the per-frame text allocates no quads.
    std::vector<std::unique_ptr<ScreenSprite>> spareSprites;
    std::vector<TextQueue::node_type> spareTextNodes;
};
