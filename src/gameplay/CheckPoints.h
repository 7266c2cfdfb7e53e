// A checkpoint: the first character to reach its trigger moves the pair's spawn here, with a
// spiral of glitter and a chime. It fires once; its own mesh (the trigger's volume in the
// editor) is hidden in play, the lantern beside it shows it has been reached.
#pragma once

#include "objects/PropertyComponent.h"

class CheckPoints : public PropertyComponent<CheckPoints>
{
  public:
    static const PropertyTable<CheckPoints>& Properties();
    void Initialize() override;
    void OnTriggerEnter(Collision* other) override;
    void DumpFields(JsonWriter& json) const override;

    bool activated = false;
};
