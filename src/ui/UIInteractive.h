// The base of the widgets that take input.
#pragma once

#include "ui/UIComponent.h"

class UIInteractive : public UIComponent
{
};
