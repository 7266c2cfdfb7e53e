/*
 * Keeps one flag, activated, that the property table loads and two contact callbacks can set. The
 * trigger path adds sparkles and a sound, while the solid path only sets the flag, so whichever
 * contact comes first decides whether the effects play. Nothing in the callbacks clears it. Other
 * behaviours reach the switch above them through OfParent and read the flag themselves.
 */
#include "gameplay/Switch.h"

#include "audio/SoundSystem.h"
#include "core/StateDump.h"
#include "gameplay/PlayerInput.h"
#include "graphics/Particles.h"
#include "objects/GameObject.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "physics/Collision.h"

#include <tinyxml2.h>

#include <cstring>

namespace
{
bool IsCharacter(const Collision* other)
{
    return other && other->owner && other->owner->GetComponent<PlayerInput>();
}
} // namespace

const PropertyTable<Switch>& Switch::Properties()
{
    // Whatever the first element is called, only a "value" of exactly "true" starts it on.
    static const PropertyTable<Switch> table{
        "Switch",
        {
            prop::Custom<Switch>(
                "IsActivated",
                [](Switch& on, const tinyxml2::XMLElement* first)
                {
                    // A missing element or attribute leaves value null, which must not reach
                    // strcmp; the switch then starts off, as it does for "True" or "1".
                    const char* value = first ? first->Attribute("value") : nullptr;
                    on.activated = value && std::strcmp(value, "true") == 0;
                },
                [](const Switch& on, tinyxml2::XMLElement* component)
                { WriteFlag(component, "IsActivated", "value", on.activated); }),
        }};
    return table;
}

void Switch::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
}

void Switch::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void Switch::Initialize()
{
    // Without a transform the switch still turns on and sounds, only the sparkles are skipped.
    transform = owner ? owner->transform.Get() : nullptr;
}

void Switch::OnTriggerEnter(Collision* other)
{
    // The activated test limits the effects to the first entry, and suppresses them if a solid
    // contact or the level data already turned the switch on.
    if (!IsCharacter(other) || activated) return;
    activated = true;
    if (transform)
    {
        const D3DXVECTOR3& at = transform->position;
        if (asap::ParticleEmitter* sparkles = asap::CreateEmitter(asap::PARTICLE_MAGIC, at.x, at.y, at.z))
            sparkles->held = false;
    }
    PlayEffect("SwitchActivate");
}

void Switch::OnCollisionEnter(Collision* other)
{
    if (IsCharacter(other)) activated = true;
}

Switch* Switch::OfParent(const GameObject* object)
{
    const Transform* parent = object && object->transform ? object->transform->parent : nullptr;
    return parent && parent->owner ? parent->owner->GetComponent<Switch>() : nullptr;
}

void Switch::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("Switch", true);
    printer.AddInfoBool("Activated : ", activated, true);
}

Component* Switch::Clone(GameObject* newOwner)
{
    Switch* copy = ComponentFactory::Instance()->CreateByType<Switch>();
    if (!copy) return nullptr;
    copy->Component::active = Component::active;
    copy->activated = activated;
    // Taken from the new owner, so that the copy's sparkles appear at its own object and not at
    // the original's.
    copy->transform = newOwner ? newOwner->transform.Get() : nullptr;
    return copy;
}

void Switch::DumpFields(JsonWriter& json) const
{
    json.BeginObject("Switch");
    json.Field("activated", activated);
    json.EndObject();
}
