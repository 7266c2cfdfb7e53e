/*
 * Creates the screen widgets, files them under tags, tests them against the mouse and draws them
 * by z. allWidgets owns them in creation order; the tag lists and drawOrder hold bare pointers, so
 * a removal has to clear a widget from all three. Create, Update and Draw call FollowScreenSize
 * before they use positions, so a changed screen size first scales the widgets already there. A
 * pointer returned by Create is good until its widget is removed.
 */
#include "ui/UIManager.h"

#include "core/Globals.h"
#include "core/StableSort.h"
#include "core/StateDump.h"
#include "graphics/ScreenSprite.h"
#include "platform/gfx/Device.h"
#include "ui/UIButton.h"
#include "ui/UIComponentFactory.h"
#include "ui/UIDisplay.h"
#include "ui/UIDrawStates.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Creates a widget by its type name through the factory; directly when it was never registered,
// so a widget always exists.
template <typename T> UIComponent* MakeWidget(const std::string& type)
{
    UIComponent* widget = UIComponentFactory::Instance()->Create(type);
    return widget ? widget : new T();
}
} // namespace

UIManager::UIManager()
{
    D3DXMatrixIdentity(&projection);
    D3DXMatrixIdentity(&view);
}

UIManager::~UIManager() = default;

void UIManager::Initialize()
{
    // One unit is one pixel, with the origin in the middle of the screen; Draw converts widget
    // positions to match and puts the quads at depth 1, between the planes at 0.1 and 2.
    D3DXMatrixOrthoLH(&projection, static_cast<float>(screenWidth), static_cast<float>(screenHeight), 0.1f,
                      2.0f);
    projectionWidth = screenWidth;
    projectionHeight = screenHeight;
    D3DXMatrixIdentity(&view);
}

void UIManager::FollowScreenSize()
{
    if (projectionWidth == screenWidth && projectionHeight == screenHeight) return;
    // A size of 0 on either side skips the scaling, so nothing is divided by 0 and no widget
    // shrinks to nothing.
    if (projectionWidth > 0 && projectionHeight > 0 && screenWidth > 0 && screenHeight > 0)
    {
        // From 1280 x 720 to 2560 x 1440 both factors are 2: a button at x = 320 and 200 wide ends
        // up at 640 and 400 wide.
        const float sx = static_cast<float>(screenWidth) / projectionWidth;
        const float sy = static_cast<float>(screenHeight) / projectionHeight;
        for (const std::unique_ptr<UIComponent>& widget : allWidgets)
        {
            widget->x *= sx;
            widget->y *= sy;
            widget->width *= sx;
            widget->height *= sy;
            widget->initialWidth *= sx;
            widget->initialHeight *= sy;
            // A button tests the mouse against a stored rectangle, which would otherwise stay at
            // the old place.
            widget->UpdateBounds();
        }
    }
    // Runs even when the scaling was skipped: it records the new size, so the next call returns at
    // once.
    Initialize();
}

void UIManager::Update()
{
    FollowScreenSize();
    // Hidden widgets are called too, which is how a button hidden under the mouse loses its flags.
    // No hit ends the loop, so overlapping buttons can both report a click.
    for (const auto& [tag, widgets] : tags)
        for (UIComponent* widget : *widgets)
            widget->UpdateInput();
}

UIComponent* UIManager::Create(const std::string& type, const std::string& tag, const D3DXVECTOR3& position,
                               const std::string& textureFile)
{
    FollowScreenSize(); // the widgets there move first; the new one is placed on this screen
    // For a name the factory does not know, anything but "UIButton" becomes a UIDisplay.
    UIComponent* widget = type == "UIButton" ? MakeWidget<UIButton>(type) : MakeWidget<UIDisplay>(type);
    // One frame covering the whole sheet.
    Quad2D& quad = *widget->quad;
    quad.Load("", textureFile);
    int pixelsWide = 0, pixelsHigh = 0;
    ReadImageSize(textureFile, &pixelsWide, &pixelsHigh);
    quad.textureFile = textureFile;
    quad.textureWidth = pixelsWide;
    quad.textureHeight = pixelsHigh;
    quad.SetFrame(0, 0, pixelsWide, pixelsHigh);
    // Until a SetSize or Rescale, the initial size is the texture's too.
    widget->width = widget->initialWidth = static_cast<float>(pixelsWide);
    widget->height = widget->initialHeight = static_cast<float>(pixelsHigh);
    // Comes after the sizes, because it recomputes the bounds from them.
    widget->SetPosition(position);
    widget->UpdateBounds();
    GetTagList(tag).push_back(widget);
    allWidgets.emplace_back(widget);
    return widget;
}

UIDisplay* UIManager::CreateDisplay(const std::string& tag, const D3DXVECTOR3& position,
                                    const std::string& textureFile)
{
    // The cast is unchecked and relies on this name being registered for this very type, as
    // RegisterUIComponents does.
    return static_cast<UIDisplay*>(Create("UIDisplay", tag, position, textureFile));
}

UIButton* UIManager::CreateButton(const std::string& tag, const D3DXVECTOR3& position,
                                  const std::string& textureFile)
{
    return static_cast<UIButton*>(Create("UIButton", tag, position, textureFile));
}

void UIManager::SetTagVisible(bool visible, const std::string& tag)
{
    // Looked up without GetTagList, which would create an empty list for a mistyped tag.
    TagList* widgets = FindTagList(tag);
    if (!widgets)
    {
        std::printf("UIManager: no widgets under the tag \"%s\"\n", tag.c_str());
        return;
    }
    for (UIComponent* widget : *widgets)
        widget->visible = visible;
}

void UIManager::RemoveTag(const std::string& tag)
{
    const auto found = tags.find(tag);
    if (found == tags.end()) return;
    // A reference into the map, so the tag itself can only be erased once both searches below are
    // done.
    const TagList& doomed = *found->second;
    const auto isDoomed = [&](const UIComponent* widget)
    { return std::find(doomed.begin(), doomed.end(), widget) != doomed.end(); };
    // drawOrder still holds the last frame's pointers, so they go before the widgets are deleted.
    drawOrder.erase(std::remove_if(drawOrder.begin(), drawOrder.end(), isDoomed), drawOrder.end());
    // Erasing the owning pointers deletes the widgets. The survivors keep their creation order,
    // from which Draw starts its sort.
    allWidgets.erase(std::remove_if(allWidgets.begin(), allWidgets.end(),
                                    [&](const std::unique_ptr<UIComponent>& widget)
                                    { return isDoomed(widget.get()); }),
                     allWidgets.end());
    tags.erase(found);
}

void UIManager::RemoveWidgets(const std::string& tag, const std::vector<UIComponent*>& widgets)
{
    TagList* list = FindTagList(tag);
    if (!list) return;
    // A widget must be in both lists to go: if the tag holds A and B and the caller passes B and
    // C, only B is deleted and C stays under its own tag.
    const auto isDoomed = [&](const UIComponent* widget)
    {
        return std::find(widgets.begin(), widgets.end(), widget) != widgets.end() &&
               std::find(list->begin(), list->end(), widget) != list->end();
    };
    drawOrder.erase(std::remove_if(drawOrder.begin(), drawOrder.end(), isDoomed), drawOrder.end());
    allWidgets.erase(std::remove_if(allWidgets.begin(), allWidgets.end(),
                                    [&](const std::unique_ptr<UIComponent>& widget)
                                    { return isDoomed(widget.get()); }),
                     allWidgets.end());
    // Trimmed last, because isDoomed searches this list. The widgets are already deleted here, so
    // their addresses are compared but not followed.
    list->erase(std::remove_if(list->begin(), list->end(),
                               [&](const UIComponent* widget) {
                                   return std::find(widgets.begin(), widgets.end(), widget) != widgets.end();
                               }),
                list->end());
    // An emptied tag disappears, so looking it up gives nullptr as for a tag never used.
    if (list->empty()) tags.erase(tag);
}

void UIManager::Draw(gfx::Device* device)
{
    // Rebuilt from the owners on each call, even without a device, so widgets added since the last
    // frame are included.
    drawOrder.clear();
    for (const std::unique_ptr<UIComponent>& widget : allWidgets)
        drawOrder.push_back(widget.get());
    InsertionSort(drawOrder.begin(), drawOrder.end(),
                  [](const UIComponent* a, const UIComponent* b) { return a->z < b->z; });
    if (!device) return;

    // Has to come before the states below, which hand the projection to the device.
    FollowScreenSize();
    UIDrawStates states(device, projection, view);
    device->SetRenderState(gfx::RenderState::Lighting, TRUE);
    const float halfWidth = screenWidth / 2.0f, halfHeight = screenHeight / 2.0f;
    for (UIComponent* widget : drawOrder)
    {
        if (!widget->visible) continue;
        D3DXMATRIX scaling, translation;
        D3DXMatrixScaling(&scaling, widget->width, widget->height, 1.0f);
        // Turns top-left pixels with y down into centred units with y up: on a 1280 x 720 screen,
        // (320, 180) becomes (-320, 180). The widget's z only orders the drawing and is not used
        // as depth.
        D3DXMatrixTranslation(&translation, widget->x - halfWidth, -(widget->y - halfHeight), 1.0f);
        // Scaling is applied first; the other way round, the size would multiply the offset as
        // well.
        D3DXMatrixMultiply(&widget->world, &scaling, &translation);
        device->SetTransform(gfx::TransformState::World, &widget->world);
        widget->quad->Draw();
    }
}

void DumpUI(JsonWriter& json)
{
    // Without a manager the dump gets no "ui" member at all, not an empty one.
    if (!UIManager::Exists()) return;
    json.BeginObject("ui");
    for (const auto& [tag, widgets] : UIManager::Instance()->Tags())
    {
        json.BeginArray(tag.c_str());
        for (const UIComponent* widget : *widgets)
        {
            // The type is found from the object itself; whatever is not a button is written as a
            // UIDisplay.
            const auto* button = dynamic_cast<const UIButton*>(widget);
            json.BeginObject();
            json.Field("type", button ? "UIButton" : "UIDisplay");
            json.Field("visible", widget->visible);
            json.Vec3("position", widget->x, widget->y, widget->z);
            json.Field("width", static_cast<double>(widget->width));
            json.Field("height", static_cast<double>(widget->height));
            json.Field("frameColumn", widget->quad->frameColumn);
            json.Field("texture", widget->quad->textureFile);
            if (button)
            {
                json.Field("hovered", button->hovered);
                json.Field("clicked", button->clicked);
            }
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
}
