// The character scene with the level's door pieces: the exit door as its three objects, a crate
// that can be carried, a switch, and a sound list whose effects the tests can hear.
#pragma once

#include "CharacterScene.h"
#include "audio/SoundSystem.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/DialogFlags.h"
#include "gameplay/Door.h"
#include "graphics/Animated3DSprite.h"
#include "graphics/MeshManager.h"
#include "graphics/Renderable.h"
#include "graphics/Text.h"
#include "graphics/TextureManager.h"
#include "objects/MonoBehaviour.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace door_test
{
using character_test::Box;
using physics_test::At;

// Stands in for the dialogue: the test sets its flags.
class DialogStandIn : public MonoBehaviour, public DialogFlags
{
  public:
    void Serialize(tinyxml2::XMLElement*& element) override { (void)element; }
    Component* Clone(GameObject* newOwner) override { return (void)newOwner, nullptr; }
};

struct ExitDoorObjects
{
    GameObject* model = nullptr;   // the door model with its solid box
    GameObject* trigger = nullptr; // the Door, its trigger and its camera behaviour
    GameObject* indicator = nullptr;
    Door* door = nullptr;
    Animated3DSprite* sprite = nullptr;
};

// Effects played since Load, told apart by their cool-down starting.
class SoundList
{
  public:
    void Load()
    {
        ShutdownSound();
        std::ofstream(path)
            << "<SoundList>"
               "<Sound filename=\"none.wav\" name=\"Win\" cooldown=\"100\" stream=\"0\"/>"
               "<Sound filename=\"none.wav\" name=\"SwitchActivate\" cooldown=\"100\" stream=\"0\"/>"
               "<Sound filename=\"none.wav\" name=\"TileDrop\" cooldown=\"100\" stream=\"0\"/>"
               "<Sound filename=\"none.wav\" name=\"DwarfTalk\" cooldown=\"100\" stream=\"0\"/>"
               "<Sound filename=\"none.wav\" name=\"CheckPoint\" cooldown=\"100\" stream=\"0\"/>"
               "<Sound filename=\"none.wav\" name=\"Respawn\" cooldown=\"100\" stream=\"0\"/>"
               "</SoundList>";
        LoadSoundList(path.string());
    }
    void Unload()
    {
        ShutdownSound();
        std::filesystem::remove(path);
    }
    static bool Played(const std::string& name)
    {
        const auto found = SoundEffects().find(name);
        return found != SoundEffects().end() && found->second.cooldownRemaining > 0.0f;
    }

  private:
    // One file a process: the tests run in parallel and one's tear-down must not take another's list.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qw_door_sounds_" + std::to_string(::getpid()) + ".xml");
};

class DoorScene : public character_test::CharacterScene
{
  protected:
    // In the game's folder, for its models and its bitmap font.
    void SetUp() override
    {
        std::filesystem::current_path(QW_GAME_DIR);
        CharacterScene::SetUp();
        sounds.Load();
        ::testing::internal::CaptureStdout();
        Text::Instance()->Initialize();
        ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        Text::Destroy();
        TextureManager::Destroy();
        MeshManager::Destroy();
        sounds.Unload();
        CharacterScene::TearDown();
        std::filesystem::current_path(previous);
    }

    // The bitmap-font glyphs queued for text since the last Forget, by their size.
    static std::vector<float> Glyphs(const std::string& text)
    {
        std::vector<float> sizes;
        const auto found = Text::Instance()->customTexts.find(text);
        if (found == Text::Instance()->customTexts.end()) return sizes;
        for (const auto& sprite : found->second)
            sizes.push_back(sprite->width / 2.0f);
        return sizes;
    }
    static void ForgetText() { Text::Instance()->Free(); }

    // The door's solid box is 20 wide and 40 high on the floor at x; its trigger reaches 60 to
    // either side. The indicator's sheet has a row per character.
    ExitDoorObjects ExitDoor(float x)
    {
        ExitDoorObjects objects;
        objects.model = Add("ExitDoor", At(x, 20.0f) + Box(20.0f, 40.0f));
        objects.trigger = Add(
            "ExitTrigger", At(x, 20.0f) + "<Component type=\"OBB\"><IsTrigger value=\"true\"/>"
                                          "<OBBScale x=\"120\" y=\"8\" z=\"40\"/></Component>"
                                          "<Component type=\"Door\"/><Component type=\"CameraMovement\"/>");
        objects.indicator = Add("ExitIndicator", At(x, 60.0f) + "<Component type=\"Renderable\"/>"
                                                                "<Component type=\"Animated3DSprite\">"
                                                                "<NumOfAnimFrame value=\"3\"/>"
                                                                "<NumOfAnimSet value=\"2\"/></Component>");
        objects.model->transform->AddChild(objects.trigger->transform);
        objects.trigger->transform->AddChild(objects.indicator->transform);
        objects.door = objects.trigger->GetComponent<Door>();
        objects.sprite = objects.indicator->GetComponent<Animated3DSprite>();
        return objects;
    }

    // A crate a character could lift, 8 wide, standing at x with its bottom at y.
    GameObject* Crate(float x, float y)
    {
        GameObject* crate = Add("Crate", At(x, y + 4.0f) +
                                             "<Component type=\"RigidBody\"><Mass value=\"1\"/>"
                                             "<CanSleep value=\"0\"/></Component>"
                                             "<Component type=\"Renderable\"/>" +
                                             Box(8.0f, 8.0f) + "<Component type=\"AbleToPickUp\"/>");
        return crate;
    }

    SoundList sounds;
    const std::filesystem::path previous = std::filesystem::current_path();
};
} // namespace door_test
