#include "ui/HudPicture.h"

#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <algorithm>

std::string HudFile(const char* name)
{
    return std::string("Art Assets\\Textures\\GOLD GUI ASSETS HERE\\") + name;
}

UIDisplay* HudPicture::Get()
{
    if (!widget || !UIManager::Exists()) return widget = nullptr;
    // The manager may have been rebuilt or the tag removed since: a widget not in the tag is gone.
    const UIManager::TagList* list = UIManager::Instance()->FindTagList(tag);
    if (!list || std::find(list->begin(), list->end(), widget) == list->end()) widget = nullptr;
    return widget;
}

UIDisplay* HudPicture::Create(const D3DXVECTOR3& position)
{
    if (Get()) return widget;
    widget = UIManager::Instance()->CreateDisplay(tag, position, HudFile(file));
    widget->visible = false;
    return widget;
}

void HudPicture::Hide()
{
    if (UIDisplay* shown = Get()) shown->visible = false;
}

void HudPicture::Show(float x, float y, float width, float height)
{
    UIDisplay* shown = Get();
    if (!shown) return;
    shown->visible = true;
    shown->SetPositionAndSize(D3DXVECTOR3(x, y, 1.0f), D3DXVECTOR2(width, height));
}
