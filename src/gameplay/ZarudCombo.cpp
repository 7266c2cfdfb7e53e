/*
 * Keeps a thrown flag and derives the current coin multiplier from it. The throw raises the flag
 * from outside, Update turns it into a multiplier, and OnCollisionEnter lowers it when the contact
 * below shows a landing.
 */
#include "gameplay/ZarudCombo.h"

#include "core/StateDump.h"
#include "gameplay/CharacterGroup.h"
#include "gameplay/ComboManager.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "physics/OBB.h"
#include "physics/RigidBody.h"

const PropertyTable<ZarudCombo>& ZarudCombo::Properties()
{
    static const PropertyTable<ZarudCombo> table{
        "ZarudCombo",
        {
            prop::Int("Thrown", "multiplier", &ZarudCombo::thrownMultiplier),
        }};
    return table;
}

void ZarudCombo::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
}

void ZarudCombo::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void ZarudCombo::Initialize()
{
    comboManager = OnGroup<ComboManager>(owner);
    // Without a box no landing can be recognised, and a raised thrown flag then stays up.
    obb = owner ? owner->colliders.Find<OBB>() : nullptr;
}

void ZarudCombo::Update()
{
    // Derived afresh each time, so a throw or landing counts from the next Update. With
    // thrownMultiplier 3 the value is 3 in flight and 1 after landing.
    multiplier = thrown ? thrownMultiplier : 1;
}

void ZarudCombo::OnCollisionEnter(Collision* other)
{
    // Landed: what it touched is what it now stands on. Still rising, it is only leaving the
    // head of whoever threw it.
    if (!thrown || !obb || !other || other != obb->FindContactBelow()) return;
    const RigidBody* body = owner ? owner->rigidBody.Get() : nullptr;
    // A vertical speed of exactly zero counts as landed. Without a rigid body this test is skipped
    // and the contact below is enough.
    if (body && body->linearVelocity.y > 0.0f) return;
    thrown = false;
}

void ZarudCombo::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    Properties().Print(*this, printer);
    printer.AddInfoBool("Thrown : ", thrown, true);
}

Component* ZarudCombo::Clone(GameObject* newOwner)
{
    (void)newOwner;
    ZarudCombo* copy = ComponentFactory::Instance()->CreateByType<ZarudCombo>();
    if (!copy) return nullptr;
    copy->active = active;
    // The table holds only the configured multiplier; thrown and multiplier are not copied, so a
    // clone does not inherit a flight in progress.
    Properties().Copy(*this, *copy);
    return copy;
}

void ZarudCombo::DumpFields(JsonWriter& json) const
{
    json.BeginObject("ZarudCombo");
    json.Field("multiplier", static_cast<int>(multiplier));
    json.Field("thrownMultiplier", static_cast<int>(thrownMultiplier));
    json.Field("thrown", thrown);
    json.EndObject();
}
