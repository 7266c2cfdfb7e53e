// A picture on the screen: a widget that takes no input.
#pragma once

#include "ui/UIComponent.h"

class UIDisplay : public UIComponent
{
  public:
    void UpdateInput() override {}
    void UpdateBounds() override {}
};
