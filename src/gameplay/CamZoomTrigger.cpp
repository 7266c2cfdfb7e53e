#include "gameplay/CamZoomTrigger.h"

#include "core/StateDump.h"
#include "graphics/PropertyReader.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyWriter.h"

void CamZoomTrigger::Deserialize(const tinyxml2::XMLElement* first)
{
    ReadFloat(first, "value", "zoomAmt", zoomAmt);
    ReadFloat(first, "value", "zoomSpeed", zoomSpeed);
}

void CamZoomTrigger::Serialize(tinyxml2::XMLElement*& element)
{
    tinyxml2::XMLElement* component = BeginComponentElement(element, "CamZoomTrigger");
    WriteFloat(component, "zoomAmt", "value", zoomAmt);
    WriteFloat(component, "zoomSpeed", "value", zoomSpeed);
}

Component* CamZoomTrigger::Clone(GameObject* newOwner)
{
    (void)newOwner;
    CamZoomTrigger* copy = ComponentFactory::Instance()->CreateByType<CamZoomTrigger>();
    if (!copy) return nullptr;
    copy->zoomAmt = zoomAmt;
    copy->zoomSpeed = zoomSpeed;
    copy->used = used;
    return copy;
}

void CamZoomTrigger::DumpFields(JsonWriter& json) const
{
    json.BeginObject("CamZoomTrigger");
    json.Field("used", used);
    json.EndObject();
}
