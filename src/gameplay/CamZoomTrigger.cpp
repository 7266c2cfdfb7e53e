/*
 * Holds the amount and speed of one camera zoom as properties, plus a used flag that
 * CameraMovement sets once it has read them.
 */
#include "gameplay/CamZoomTrigger.h"

#include "core/StateDump.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

const PropertyTable<CamZoomTrigger>& CamZoomTrigger::Properties()
{
    static const PropertyTable<CamZoomTrigger> table{
        "CamZoomTrigger",
        {
            prop::Float("zoomAmt", "value", &CamZoomTrigger::zoomAmt),
            prop::Float("zoomSpeed", "value", &CamZoomTrigger::zoomSpeed),
        }};
    return table;
}

Component* CamZoomTrigger::Clone(GameObject* newOwner)
{
    (void)newOwner;
    CamZoomTrigger* copy = ComponentFactory::Instance()->CreateByType<CamZoomTrigger>();
    if (!copy) return nullptr;
    Properties().Copy(*this, *copy);
    // Not in the property table, so it is copied by hand: the copy of a spent trigger is spent
    // too.
    copy->used = used;
    return copy;
}

void CamZoomTrigger::DumpFields(JsonWriter& json) const
{
    json.BeginObject("CamZoomTrigger");
    json.Field("used", used);
    json.EndObject();
}
