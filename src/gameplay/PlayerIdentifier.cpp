#include "gameplay/PlayerIdentifier.h"

#include "core/StateDump.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

const PropertyTable<PlayerIdentifier>& PlayerIdentifier::Properties()
{
    static const PropertyTable<PlayerIdentifier> table{
        "PlayerIdentifier",
        {
            prop::Int("Player", "value", &PlayerIdentifier::playerNumber),
        }};
    return table;
}

void PlayerIdentifier::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
}

void PlayerIdentifier::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void PlayerIdentifier::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    Properties().Print(*this, printer);
}

Component* PlayerIdentifier::Clone(GameObject* newOwner)
{
    (void)newOwner;
    PlayerIdentifier* copy = ComponentFactory::Instance()->CreateByType<PlayerIdentifier>();
    if (!copy) return nullptr;
    copy->Component::active = Component::active;
    Properties().Copy(*this, *copy);
    return copy;
}

void PlayerIdentifier::DumpFields(JsonWriter& json) const
{
    json.BeginObject("PlayerIdentifier");
    json.Field("playerNumber", static_cast<int>(playerNumber));
    json.EndObject();
}
