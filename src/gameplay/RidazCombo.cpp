/*
 * Keeps a coin multiplier in step with the character's floating state. Update works it out afresh
 * from the sibling Floating that Initialize found, so the end of a float needs no reset step.
 * floatMultiplier is the setting and multiplier the running result; the table holds the setting
 * alone, so only that is read, written and copied.
 */
#include "gameplay/RidazCombo.h"

#include "core/StateDump.h"
#include "gameplay/CharacterGroup.h"
#include "gameplay/ComboManager.h"
#include "gameplay/Floating.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

const PropertyTable<RidazCombo>& RidazCombo::Properties()
{
    static const PropertyTable<RidazCombo> table{
        "RidazCombo",
        {
            prop::Int("Float", "multiplier", &RidazCombo::floatMultiplier),
        }};
    return table;
}

void RidazCombo::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
}

void RidazCombo::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void RidazCombo::Initialize()
{
    comboManager = OnGroup<ComboManager>(owner);
    floating = Sibling<Floating>();
}

void RidazCombo::Update()
{
    // With a floatMultiplier of 3 this gives 3 while floating and 1 otherwise, also when the
    // object has no Floating.
    multiplier = floating && floating->floating ? floatMultiplier : 1;
}

void RidazCombo::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    Properties().Print(*this, printer);
}

Component* RidazCombo::Clone(GameObject* newOwner)
{
    (void)newOwner;
    RidazCombo* copy = ComponentFactory::Instance()->CreateByType<RidazCombo>();
    if (!copy) return nullptr;
    copy->active = active;
    // The pointers are left out because they belong to this object and its group; Initialize finds
    // those of the copy.
    Properties().Copy(*this, *copy);
    return copy;
}

void RidazCombo::DumpFields(JsonWriter& json) const
{
    json.BeginObject("RidazCombo");
    json.Field("multiplier", static_cast<int>(multiplier));
    json.Field("floatMultiplier", static_cast<int>(floatMultiplier));
    json.EndObject();
}
