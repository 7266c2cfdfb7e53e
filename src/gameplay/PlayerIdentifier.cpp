#include "gameplay/PlayerIdentifier.h"

#include "core/StateDump.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyWriter.h"
#include "objects/XMLLevelParser.h"

void PlayerIdentifier::Deserialize(const tinyxml2::XMLElement* first)
{
    int number = playerNumber;
    if (XMLLevelParser::ReadInt(first, "value", "Player", number)) playerNumber = number;
}

void PlayerIdentifier::Serialize(tinyxml2::XMLElement*& element)
{
    tinyxml2::XMLElement* component = BeginComponentElement(element, "PlayerIdentifier");
    WriteFloat(component, "Player", "value", playerNumber);
}

void PlayerIdentifier::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    printer.AddInfoInt("Player : ", playerNumber, true);
}

Component* PlayerIdentifier::Clone(GameObject* newOwner)
{
    (void)newOwner;
    PlayerIdentifier* copy = ComponentFactory::Instance()->CreateByType<PlayerIdentifier>();
    if (!copy) return nullptr;
    copy->Component::active = Component::active;
    copy->playerNumber = playerNumber;
    return copy;
}

void PlayerIdentifier::DumpFields(JsonWriter& json) const
{
    json.BeginObject("PlayerIdentifier");
    json.Field("playerNumber", static_cast<int>(playerNumber));
    json.EndObject();
}
