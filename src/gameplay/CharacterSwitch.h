// Hands control between the two characters: at load it picks the keyboard or the pad, and a
// switch request stops this character and flips which one the input and camera follow.
#pragma once

#include "objects/MonoBehaviour.h"

class CameraMovement;
class PlayerIdentifier;
class PlayerInput;
class XB360Input;

class CharacterSwitch : public MonoBehaviour
{
  public:
    void Serialize(tinyxml2::XMLElement*& element) override;
    // Chooses the controller and creates the portraits (once per run).
    void Load() override;
    void Update() override;
    void Free() override;
    void PrintDebugInfo() override;
    Component* Clone(GameObject* newOwner) override;
    void DumpFields(JsonWriter& json) const override;

    PlayerIdentifier* playerIdentifier = nullptr;
    PlayerInput* playerInput = nullptr;
    CameraMovement* cameraMovement = nullptr;
    XB360Input* xb360Input = nullptr;
    bool switchPending = false; // set by the control manager
    bool controlled = false;
    bool notControlled = true;
    bool switchDone = false;
    bool portraitShown = false;
    bool firstUpdateDone = false;

  private:
    void Swap();
    // The camera follows this character exactly while it is controlled.
    void FollowWithCamera();
    int Number() const;
    bool usePad = false; // a pad was connected at load: it, not the keyboard, is handed over
};
