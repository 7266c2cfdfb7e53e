// A behaviour with an on/off switch of its own beside the component's update flag (the keyboard
// input that only the controlled character has on). A screen that stops every object and wakes
// them again gives such a behaviour back the update flag its switch asks for.
#pragma once

class ISwitchableInput
{
  public:
    virtual ~ISwitchableInput() = default;
    virtual bool InputSwitchedOn() const = 0;
};
