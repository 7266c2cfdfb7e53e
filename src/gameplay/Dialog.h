// The dwarf's dialogue: when he starts talking it holds the characters and shows its pictures,
// full width over the lower half of the screen, one at a time ("no0" first, then "no1"), each
// until the player dismisses it (E, or B on the pad). A third of a second after the last it is
// finished and unlocks the gate below its object, which lets the characters go once it has faded;
// a dialogue with no gate below lets them go itself.
#pragma once

#include "gameplay/CharacterRequests.h"
#include "gameplay/DialogFlags.h"
#include "objects/MonoBehaviour.h"

#include <string>
#include <vector>

class Dwarf;
class OBB;
class Transform;
class UIDisplay;
template <typename T> class PropertyTable;

class Dialog : public MonoBehaviour, public DialogFlags, public IDialogueRequests
{
  public:
    static const PropertyTable<Dialog>& Properties();
    void Deserialize(const tinyxml2::XMLElement* first) override;
    void Serialize(tinyxml2::XMLElement*& element) override;
    // Makes a hidden page widget for every picture.
    void Initialize() override;
    void Update() override;
    void PausedUpdate() override;
    // Deletes the page widgets of every dialogue of the level.
    void Free() override;
    Component* Clone(GameObject* newOwner) override;
    void PrintDebugInfo() override;
    void DumpFields(JsonWriter& json) const override;

    // Heard only while the dialogue runs, so a key pressed beside the dwarf before he speaks does
    // not skip his first picture.
    void RequestAdvance() override;
    bool IsRunning() const override { return running; }

    // The level file's attribute for pictures[index]: "no1" for the first read, "no0" for the next.
    std::string AttributeOf(std::size_t index) const;

    Transform* transform = nullptr;
    OBB* obb = nullptr;
    Dwarf* dwarf = nullptr;
    std::vector<std::string> pictures;   // texture paths, in reading order
    std::vector<UIDisplay*> pageWidgets; // the UI manager's, one per picture
    int pagesShown = 0;                  // pictures dismissed so far
    int pageIndex = 1;                   // into pageWidgets: the picture shown
    bool finished = false;               // not saved: a finished dialogue never runs again
    bool advanceRequested = false;

  private:
    void Advance();
    int PagesToShow() const;
    void HoldCharacters();
    bool GateBelow() const;
    int firstNumber = 1; // the attribute number of pictures[0]
};
