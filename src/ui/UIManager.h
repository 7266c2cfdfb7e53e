// Owns every screen widget. Game code creates widgets from texture files under tags and shows,
// hides or deletes whole tags; buttons test the mouse every frame; the frame pipeline draws the
// visible widgets by z over the 3D frame.
#pragma once

#include "core/IManager.h"
#include "core/Singleton.h"
#include "platform/math/D3DXMath.h"
#include "ui/Tagger.h"
#include "ui/UIComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace gfx
{
class Device;
}
class JsonWriter;
class UIButton;
class UIDisplay;

class UIManager : public Singleton<UIManager>, public IManager, public Tagger<UIComponent>
{
  public:
    UIManager();
    ~UIManager() override;

    // The orthographic projection of the screen and an identity view.
    void Initialize() override;
    // UpdateInput on every widget: tags in name order, widgets in creation order.
    void Update() override;
    void Free() override {}

    // A widget showing the whole texture file at its own pixel size, centred at position. A file
    // that cannot be read gives a widget of size 0, which draws nothing and cannot be hit.
    UIDisplay* CreateDisplay(const std::string& tag, const D3DXVECTOR3& position,
                             const std::string& textureFile);
    UIButton* CreateButton(const std::string& tag, const D3DXVECTOR3& position,
                           const std::string& textureFile);
    void SetTagVisible(bool visible, const std::string& tag);
    // Deletes the tag's widgets and the tag; an unknown tag is ignored.
    void RemoveTag(const std::string& tag);
    // Deletes just these widgets of the tag (a tag left empty goes too); others keep theirs.
    void RemoveWidgets(const std::string& tag, const std::vector<UIComponent*>& widgets);
    // By z, smaller first; equal z in creation order.
    void Draw(gfx::Device* device);

    std::vector<std::unique_ptr<UIComponent>> allWidgets; // creation order; the manager owns them
    D3DXMATRIX projection;
    D3DXMATRIX view;
    // The widgets in the order the last Draw drew them (visible or not).
    const std::vector<UIComponent*>& DrawOrder() const { return drawOrder; }
    // After a display-mode change (full screen on or off) every widget keeps its place and size
    // relative to the screen, as the screens laid them out, and the projection follows. Done by
    // the full-screen switch at once, so a screen that lays itself out again comes after it; the
    // update and the draw catch any other change.
    void FollowScreenSize();

  private:
    UIComponent* Create(const std::string& type, const std::string& tag, const D3DXVECTOR3& position,
                        const std::string& textureFile);
    std::vector<UIComponent*> drawOrder; // kept between frames
    int projectionWidth = 0, projectionHeight = 0;
};

// State dump: the "ui" member, every tag with its widgets.
void DumpUI(JsonWriter& json);
