#include "gameplay/SpawnLocation.h"

#include "core/StateDump.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

const PropertyTable<SpawnLocation>& SpawnLocation::Properties()
{
    static const PropertyTable<SpawnLocation> table{
        "SpawnLocation",
        {
            prop::Vector("Position", &SpawnLocation::spawnPosition),
            prop::Float("OffSet", "y", &SpawnLocation::heightOffset),
        }};
    return table;
}

void SpawnLocation::Deserialize(const tinyxml2::XMLElement* first)
{
    Properties().Read(*this, first);
}

void SpawnLocation::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void SpawnLocation::PrintDebugInfo()
{
    InfoPrinter().AddInfoText("SpawnLocation", true);
    Properties().Print(*this, InfoPrinter());
}

Component* SpawnLocation::Clone(GameObject* newOwner)
{
    (void)newOwner;
    SpawnLocation* copy = ComponentFactory::Instance()->CreateByType<SpawnLocation>();
    if (!copy) return nullptr;
    copy->Component::active = Component::active;
    Properties().Copy(*this, *copy);
    return copy;
}

void SpawnLocation::DumpFields(JsonWriter& json) const
{
    json.BeginObject("SpawnLocation");
    json.BeginArray("spawnPosition");
    json.Value(static_cast<double>(spawnPosition.x));
    json.Value(static_cast<double>(spawnPosition.y));
    json.Value(static_cast<double>(spawnPosition.z));
    json.EndArray();
    json.Field("heightOffset", static_cast<double>(heightOffset));
    json.EndObject();
}
