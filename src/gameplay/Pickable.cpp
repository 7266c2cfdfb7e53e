/*
 * Runs a coin through three stages: spinning in place, rising after a touch, and hidden.
 * OnTriggerEnter does the collecting once, paying the collector and setting collected, and that
 * flag switches Update from the idle spin to the rise. Initialize must come first, because it
 * supplies the transform and the start height from which the rise is measured. Hiding only
 * deactivates the box and the picture; the object itself stays.
 */
#include "gameplay/Pickable.h"

#include "audio/SoundSystem.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/CharacterGroup.h"
#include "gameplay/ComboManager.h"
#include "gameplay/PlayerIdentifier.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/RidazCombo.h"
#include "gameplay/ZarudCombo.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/Particles.h"
#include "graphics/Renderable.h"
#include "objects/GameObject.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "objects/Transform.h"
#include "physics/OBB.h"

const PropertyTable<Pickable>& Pickable::Properties()
{
    static const PropertyTable<Pickable> table{"Pickable",
                                               {
                                                   prop::Int("RotateYCW", "speed", &Pickable::spinSpeed),
                                               }};
    return table;
}

void Pickable::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
}

void Pickable::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void Pickable::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    collected = false;
    startHeight = transform ? transform->position.y : 0.0f;
}

void Pickable::Update()
{
    if (!transform) return;
    if (!collected)
    {
        // The spin is a fixed angle per frame and is not scaled by frame time, unlike the rise
        // below.
        transform->RotateY(static_cast<float>(spinSpeed));
        return;
    }
    if (!owner->renderable) return;
    // At 85 units per second the 250 units to the hiding height take about 2.9 seconds.
    transform->Translate(D3DXVECTOR3(0.0f, riseSpeed * static_cast<float>(frameTime), 0.0f));
    transform->RotateY(3.0f * static_cast<float>(spinSpeed));
    if (transform->position.y - startHeight > hideHeight) Hide();
}

// The owner must have a renderable; Update checks that before it calls this.
void Pickable::Hide()
{
    // A coin without a box of its own still vanishes: its picture goes either way.
    if (OBB* box = owner->colliders.Find<OBB>()) box->active = false;
    owner->renderable->active = false;
}

// Expects a collector that is not null. The first combo component found decides the worth, and a
// multiplier of 1 pays 1 without flagging a bonus.
int Pickable::Worth(GameObject* collector) const
{
    // Worth more while floating or thrown, which the combo's bonus ribbon then shows.
    ComboManager* combo = OnGroup<ComboManager>(collector);
    if (const RidazCombo* ridaz = collector->GetComponent<RidazCombo>())
    {
        if (ridaz->multiplier > 1 && combo) combo->FlagFloatBonus();
        return ridaz->multiplier;
    }
    if (const ZarudCombo* zarud = collector->GetComponent<ZarudCombo>())
    {
        if (zarud->multiplier > 1 && combo) combo->FlagThrowBonus();
        return zarud->multiplier;
    }
    return 1;
}

void Pickable::OnTriggerEnter(Collision* other)
{
    GameObject* collector = other ? other->owner : nullptr;
    // The collected test keeps a coin from paying twice when a second character touches it during
    // its rise.
    if (collected || !collector || !collector->GetComponent<PlayerIdentifier>()) return;

    // The group's combo counts one coin here whatever its worth: with a multiplier of 3 it still
    // gets one call, while the coin count below grows by 3.
    if (ComboManager* combo = OnGroup<ComboManager>(collector)) combo->AddComboCoin();
    const int worth = Worth(collector);
    // A collector without a PlayerInput still uses the coin up, but no count grows.
    if (PlayerInput* input = collector->GetComponent<PlayerInput>()) input->coins += worth;
    collected = true;
    PlayEffect("Coin");
    if (transform)
    {
        const D3DXVECTOR3& at = transform->position;
        if (asap::ParticleEmitter* glitter =
                asap::CreateEmitter(asap::PARTICLE_GLITTER, at.x, at.y, at.z - glitterForward))
            glitter->held = false;
    }
}

void Pickable::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    Properties().Print(*this, printer);
    printer.AddInfoBool("Collected : ", collected, true);
}

Component* Pickable::Clone(GameObject* newOwner)
{
    (void)newOwner;
    Pickable* copy = ComponentFactory::Instance()->CreateByType<Pickable>();
    if (!copy) return nullptr;
    // Only the update flag and the listed properties are copied. The collected state, start height
    // and transform are left out, so the copy needs its own Initialize.
    copy->Component::active = Component::active;
    Properties().Copy(*this, *copy);
    return copy;
}

void Pickable::DumpFields(JsonWriter& json) const
{
    json.BeginObject("Pickable");
    json.Field("collected", collected);
    json.Field("spinSpeed", static_cast<int>(spinSpeed));
    json.Field("startHeight", static_cast<double>(startHeight));
    json.EndObject();
}
