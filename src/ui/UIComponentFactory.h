// The factory of the widget types, by the names "UIDisplay" and "UIButton".
#pragma once

#include "objects/ObjectFactory.h"
#include "ui/UIComponent.h"

using UIComponentFactory = ObjectFactory<UIComponent>;
