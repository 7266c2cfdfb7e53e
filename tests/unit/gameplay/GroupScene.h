// The character tests' scene with the two characters under a group object, as a level has
// them: the group carries the shared hit points, the combo manager and its timer, and the HUD
// (its pictures and bitmap-font text) is read back from the UI manager and the text manager.
#pragma once

#include "CharacterScene.h"
#include "graphics/MeshManager.h"
#include "graphics/Text.h"
#include "graphics/TextureManager.h"
#include "ui/UIManager.h"
#include "unit/platform/gfx/GfxTestContext.h"

#include <filesystem>
#include <memory>
#include <string>

namespace character_test
{
class GroupScene : public CharacterScene
{
  protected:
    void SetUp() override
    {
        std::filesystem::current_path(QW_GAME_DIR);
        screenWidth = 800;
        screenHeight = 600;
        device = gfxtest::MakeDevice(64, 64);
        if (device) MeshManager::Instance()->CreateQuad();
        testing::internal::CaptureStdout();
        Text::Instance()->Initialize();
        testing::internal::GetCapturedStdout();
        CharacterScene::SetUp();
    }
    void TearDown() override
    {
        CharacterScene::TearDown();
        Text::Destroy();
        UIManager::Destroy();
        TextureManager::Destroy();
        MeshManager::Destroy();
        device.reset();
        std::filesystem::current_path(previous);
    }

    // The group object with the given components and a renderable, and the characters under it.
    GameObject* Group(const std::string& components, GameObject* first, GameObject* second = nullptr)
    {
        GameObject* group = Add("Players", At(0.0f, 0.0f) + "<Component type=\"Renderable\"/>" + components);
        group->transform->AddChild(first->transform);
        if (second) group->transform->AddChild(second->transform);
        return group;
    }
    // A renderable of no mesh, so alpha can be followed without a model.
    static std::string Visible() { return "<Component type=\"Renderable\"/>"; }

    // The widget of the tag showing that picture file (its name's end), or nullptr.
    static UIComponent* Picture(const std::string& tag, const std::string& fileEnd)
    {
        const UIManager::TagList* list = UIManager::Instance()->FindTagList(tag);
        for (UIComponent* widget : list ? *list : UIManager::TagList{})
        {
            const std::string& file = widget->quad->textureFile;
            if (file.size() >= fileEnd.size() &&
                file.compare(file.size() - fileEnd.size(), fileEnd.size(), fileEnd) == 0)
                return widget;
        }
        return nullptr;
    }
    // Where the first glyph of a bitmap-font text queued this frame stands, or (-1, -1).
    static D3DXVECTOR2 Printed(const std::string& text)
    {
        const auto found = Text::Instance()->customTexts.find(text);
        if (found == Text::Instance()->customTexts.end() || found->second.empty()) return {-1.0f, -1.0f};
        return {found->second.front()->x, found->second.front()->y};
    }
    // One pass whose bitmap-font text is kept for reading (the frame pipeline would draw and
    // delete it); the previous pass's text is deleted first.
    void HudPass()
    {
        Text::Instance()->Free();
        Pass();
    }

    std::unique_ptr<gfx::Device> device;
    const std::filesystem::path previous = std::filesystem::current_path();
};
} // namespace character_test
