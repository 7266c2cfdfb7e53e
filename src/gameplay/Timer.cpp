/*
 * Adds up frame time in Update while running is set, and reports the total to the debug printer
 * and the state dump. Restart and Stop both zero the total, so a stopped timer does not keep its
 * last reading.
 */
#include "gameplay/Timer.h"

#include "core/Globals.h"
#include "core/StateDump.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"

const PropertyTable<Timer>& Timer::Properties()
{
    static const PropertyTable<Timer> table{"Timer", {}};
    return table;
}

void Timer::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void Timer::Update()
{
    if (running) elapsed += frameTime;
}

void Timer::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    printer.AddInfoFloat("Timer : ", static_cast<float>(elapsed), true);
}

Component* Timer::Clone(GameObject* newOwner)
{
    (void)newOwner;
    Timer* copy = ComponentFactory::Instance()->CreateByType<Timer>();
    // Only active is carried over; the elapsed time and running state are not copied.
    if (copy) copy->active = active;
    return copy;
}

void Timer::DumpFields(JsonWriter& json) const
{
    json.BeginObject("Timer");
    json.Field("elapsed", elapsed);
    json.Field("running", running);
    json.EndObject();
}
