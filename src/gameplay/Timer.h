// A stopwatch on an object, advanced by the frame time while it runs; the character group's
// combo manager restarts it on every coin and stops it when the combo's window has passed.
#pragma once

#include "objects/MonoBehaviour.h"

template <typename T> class PropertyTable;

class Timer : public MonoBehaviour
{
  public:
    static const PropertyTable<Timer>& Properties();
    void Serialize(tinyxml2::XMLElement*& element) override;
    void Update() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    void Restart()
    {
        elapsed = 0.0;
        running = true;
    }
    void Stop()
    {
        elapsed = 0.0;
        running = false;
    }

    double elapsed = 0.0; // seconds
    bool running = false;
};
