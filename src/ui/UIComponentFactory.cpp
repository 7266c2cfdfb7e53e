/*
 * Registers both widget types by name, so the factory can create them from strings.
 */
#include "ui/UIComponentFactory.h"

#include "ui/UIButton.h"
#include "ui/UIDisplay.h"

void RegisterUIComponents()
{
    UIComponentFactory* factory = UIComponentFactory::Instance();
    factory->Register<UIDisplay>("UIDisplay");
    factory->Register<UIButton>("UIButton");
}
