/*
 * Keeps one pool of hit points for a group of characters and draws it on the HUD. TakeDamage may
 * be called at any point in a frame: it lowers the count, starts the blink and, at zero or below,
 * asks for the game over state. Update then redraws the heart and count and moves the blink on by
 * one frame. Code that holds only a character finds the shared pool through OfGroup, which climbs
 * the group chain.
 */
#include "gameplay/Health.h"

#include "audio/SoundSystem.h"
#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/CharacterGroup.h"
#include "gameplay/PlayerIdentifier.h"
#include "graphics/Renderable.h"
#include "graphics/Text.h"
#include "objects/GameObject.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "ui/HudPicture.h"

#include <algorithm>
#include <tinyxml2.h>

namespace
{
// Shared by every level of the run.
HudPicture heart("HUD", "HUD\\HUD_Heart.png");
// Fractions of the screen.
constexpr float HeartX = 0.165f, HeartY = 0.08f, HeartSize = 0.05f;
constexpr float CountSize = 18.0f;
} // namespace

const PropertyTable<Health>& Health::Properties()
{
    static const PropertyTable<Health> table{
        "Health",
        {
            // The hit points come from the first property, whatever it is called.
            prop::Custom<Health>(
                "HP",
                [](Health& health, const tinyxml2::XMLElement* first)
                {
                    // A missing property or an unreadable value leaves both counts as they were; a
                    // good one sets the maximum and fills the points up to it.
                    int value = 0;
                    if (first && first->QueryIntAttribute("value", &value) == tinyxml2::XML_SUCCESS)
                        health.maxHitPoints = health.hitPoints = value;
                },
                [](const Health& health, tinyxml2::XMLElement* component)
                { WriteFloat(component, "HP", "value", health.maxHitPoints); }),
        }};
    return table;
}

void Health::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
}

void Health::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void Health::Initialize()
{
    renderable = owner ? owner->renderable.Get() : nullptr;
    playerIdentifier = Sibling<PlayerIdentifier>();
    firstUpdateDone = false;
    gameOverRequested = false;
    if (!editorActive) heart.Create(D3DXVECTOR3(0.15f * screenWidth, 0.07f * screenHeight, 1.0f));
}

void Health::Update()
{
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // Height is taken from the width too, which keeps the heart square: at 1280 pixels wide it is
    // 64 by 64.
    heart.Show(HeartX * w, HeartY * h, HeartSize * w, HeartSize * w);
    // Has to come before Blink: run after it, this would undo the hidden frames of the group's own
    // renderable. The first update leaves the alpha alone.
    if (renderable && firstUpdateDone) renderable->renderAlpha = 1.0f;
    firstUpdateDone = true;
    Blink();

    Text& text = *Text::Instance();
    text.PrintCustomNumber(std::max(hitPoints, 0), D3DXVECTOR3(160.0f, 50.0f, 1.0f), CountSize, 1.0f);
    text.PrintCustom("x", D3DXVECTOR3(145.0f, 50.0f, 1.0f), CountSize, 1.0f);
}

void Health::PausedUpdate()
{
    // Nothing is printed while paused, so a heart without its count would stand alone.
    heart.Hide();
}

void Health::Free()
{
    // The picture belongs to the file, not to this component, so it would stay on display after
    // the component is gone.
    heart.Hide();
}

void Health::TakeDamage(int amount)
{
    // The count is not clamped: 1 point less 3 gives -2, which still ends the game and is printed
    // as 0. An amount of 0 plays the sound without a blink.
    hitPoints -= amount;
    PlayEffect("Ridaz_Damage");
    // A hit during a blink starts the 60 frames again rather than adding to them.
    if (amount > 0) blinkCounter = BlinkFrames;
    // One request is enough: a second hit in the same frame must not enter the state twice.
    if (hitPoints <= 0 && !gameOverRequested)
    {
        gameOverRequested = true;
        GameStateManager::Instance()->ChangeState("GSGameOver", 0, false);
    }
}

template <typename Visit> void Health::ForEachBlinking(Visit visit) const
{
    if (renderable) visit(*renderable);
    if (!owner || !owner->transform) return;
    // Only direct children are looked at, and one without a PlayerIdentifier keeps its alpha.
    for (const Transform* child : owner->transform->children)
    {
        GameObject* character = child ? child->owner : nullptr;
        if (character && character->renderable && character->GetComponent<PlayerIdentifier>())
            visit(*character->renderable);
    }
}

void Health::Blink()
{
    // From 60 the first update counts to 59 and shows, the next to 58 and hides, down to 0, which
    // hides. The update after that finds exactly 0 and restores full alpha once. The exact
    // comparison works because the counter starts whole and drops by 1.
    if (blinkCounter > 0.0)
    {
        blinkCounter -= 1.0;
        // Shown on odd frames, hidden on even ones.
        const float alpha = static_cast<float>(static_cast<int>(blinkCounter) % 2);
        ForEachBlinking([alpha](Renderable& blinking) { blinking.renderAlpha = alpha; });
    }
    else if (blinkCounter == 0.0)
    {
        ForEachBlinking([](Renderable& blinking) { blinking.renderAlpha = 1.0f; });
        blinkCounter = -1.0; // back to rest: the characters' alpha is theirs again
    }
    else
    {
        blinkCounter = -1.0;
    }
}

Health* Health::OfGroup(const GameObject* object)
{
    // The object itself is asked first, so a Health of its own wins over one higher up.
    for (const GameObject* at = object; at; at = GroupOf(at))
        if (Health* health = at->GetComponent<Health>()) return health;
    return nullptr;
}

void Health::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    printer.AddInfoInt("HP    : ", hitPoints, true);
    printer.AddInfoInt("MaxHP : ", maxHitPoints, true);
}

Component* Health::Clone(GameObject* newOwner)
{
    (void)newOwner;
    Health* copy = ComponentFactory::Instance()->CreateByType<Health>();
    if (!copy) return nullptr;
    // The cached pointers are not copied, as they belong to the old owner; Initialize looks them
    // up again for the new one.
    copy->active = active;
    copy->maxHitPoints = maxHitPoints;
    copy->hitPoints = hitPoints;
    return copy;
}

void Health::DumpFields(JsonWriter& json) const
{
    json.BeginObject("Health");
    json.Field("hitPoints", static_cast<int>(hitPoints));
    json.Field("maxHitPoints", static_cast<int>(maxHitPoints));
    json.Field("blinkCounter", blinkCounter);
    json.EndObject();
}
