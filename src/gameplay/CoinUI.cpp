/*
 * Draws the coin counter and adds up its number afresh each frame. Initialize collects the
 * PlayerInput components and creates the picture; Update sums their coins, places the picture and
 * prints the text. The picture is a file-level object that outlives the component, so PausedUpdate
 * and Free have to hide it.
 */
#include "gameplay/CoinUI.h"

#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/CharacterGroup.h"
#include "gameplay/PlayerInput.h"
#include "graphics/Text.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "ui/HudPicture.h"
#include "ui/UIDisplay.h"

namespace
{
// Shared by every level of the run.
HudPicture coinIcon("HUD", "HUD\\HUD_Coin.png");
// Fractions of the screen.
constexpr float IconX = 0.47f, IconY = 0.08f, IconSize = 0.075f;
constexpr float CountSize = 18.0f;
} // namespace

const PropertyTable<CoinUI>& CoinUI::Properties()
{
    static const PropertyTable<CoinUI> table{"CoinUI", {}};
    return table;
}

void CoinUI::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void CoinUI::Initialize()
{
    players = OnChildren<PlayerInput>(owner);
    // In the editor the players are still collected, but no picture is created.
    if (editorActive) return;
    UIDisplay* icon = coinIcon.Create(D3DXVECTOR3(IconX * screenWidth, 0.07f * screenHeight, 1.0f));
    icon->Rescale(false);
}

void CoinUI::Update()
{
    const float w = static_cast<float>(screenWidth);
    // Both sides are taken from the screen width, which keeps the icon square: at 1280 by 720 it
    // is 96 by 96 pixels.
    coinIcon.Show(IconX * w, IconY * static_cast<float>(screenHeight), IconSize * w, IconSize * w);
    // With no players the last total stays; otherwise it restarts from zero, so coins are not
    // counted twice.
    if (!players.empty())
    {
        total = 0;
        for (const PlayerInput* player : players)
            total += player->coins;
    }
    Text& text = *Text::Instance();
    text.PrintCustomNumber(total, D3DXVECTOR3(w / 2 + 25.0f, 50.0f, 1.0f), CountSize, 1.0f);
    text.PrintCustom("x", D3DXVECTOR3(w / 2, 50.0f, 1.0f), CountSize, 1.0f);
}

void CoinUI::PausedUpdate()
{
    coinIcon.Hide();
}

void CoinUI::Free()
{
    coinIcon.Hide();
}

Component* CoinUI::Clone(GameObject* newOwner)
{
    (void)newOwner;
    // The player list and the total are not copied; Initialize has to fill the list for the copy's
    // own object.
    CoinUI* copy = ComponentFactory::Instance()->CreateByType<CoinUI>();
    if (copy) copy->active = active;
    return copy;
}

void CoinUI::DumpFields(JsonWriter& json) const
{
    json.BeginObject("CoinUI");
    json.Field("total", static_cast<int>(total));
    json.EndObject();
}
