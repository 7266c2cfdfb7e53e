// Registers every component type with the component factory and every widget type with the
// widget factory, under their type names, once at start-up before any level or scene is read.
#pragma once

void RegisterComponents();
// "UIDisplay" and "UIButton".
void RegisterUIComponents();
