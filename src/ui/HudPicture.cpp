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
    if (!UIManager::Exists()) return widget = nullptr;
    // The manager may have been rebuilt or the tag removed since, and a new widget may sit where
    // the old one was: the picture is the tag's widget showing this file.
    const UIManager::TagList* list = UIManager::Instance()->FindTagList(tag);
    if (!list) return widget = nullptr;
    const std::string path = HudFile(file);
    const auto shows = [&](const UIComponent* candidate) { return candidate->quad->textureFile == path; };
    const auto cached = std::find(list->begin(), list->end(), widget);
    if (cached != list->end() && shows(*cached)) return widget;
    const auto found = std::find_if(list->begin(), list->end(), shows);
    widget = found == list->end() ? nullptr : static_cast<UIDisplay*>(*found);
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
