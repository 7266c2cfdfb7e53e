#include "gameplay/Dialog.h"

#include "core/Globals.h"
#include "core/StateDump.h"
#include "gameplay/Dwarf.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/UnlockableDoor.h"
#include "gameplay/XB360Input.h"
#include "objects/GameObjectManager.h"
#include "objects/InfoPrinter.h"
#include "objects/ObjectFactory.h"
#include "objects/PropertyTable.h"
#include "objects/PropertyWriter.h"
#include "physics/OBB.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <tinyxml2.h>

#include <algorithm>

namespace
{
const char* const kTag = "Dwarf";
const char* const kElement = "Dialogue";
// Where the pages sit: centred low on the screen, full width, a little over half its height.
constexpr float PageY = 0.73f, PageHeight = 0.55f;
constexpr float FadeEnd = 0.01f;

std::string AttributeName(int number)
{
    return "no" + std::to_string(number);
}

const tinyxml2::XMLElement* FindElement(const tinyxml2::XMLElement* first, const char* name)
{
    for (const tinyxml2::XMLElement* e = first; e; e = e->NextSiblingElement())
        if (std::string(e->Name()) == name) return e;
    return nullptr;
}

// The pictures from "no1" down while they exist. A dialogue written with "no0" alone starts there,
// so its one picture is kept (and written back under its own name).
void ReadPictures(Dialog& dialog, const tinyxml2::XMLElement* first, int& firstNumber)
{
    const tinyxml2::XMLElement* element = FindElement(first, kElement);
    if (!element) return;
    dialog.pictures.clear();
    firstNumber = element->Attribute("no1") ? 1 : 0;
    for (int number = firstNumber; const char* path = element->Attribute(AttributeName(number).c_str());
         --number)
        dialog.pictures.emplace_back(path);
}
} // namespace

const PropertyTable<Dialog>& Dialog::Properties()
{
    // Custom: the reading needs the first attribute number it started from; Deserialize reads it.
    static const PropertyTable<Dialog> table{
        "Dialog",
        {
            prop::Custom<Dialog>("Dialogue", {},
                                 [](const Dialog& dialog, tinyxml2::XMLElement* component)
                                 {
                                     if (dialog.pictures.empty()) return;
                                     tinyxml2::XMLElement* element = WriteElement(component, kElement);
                                     if (!element) return;
                                     // no0 before no1, as the levels write them.
                                     for (std::size_t i = dialog.pictures.size(); i-- > 0;)
                                         WriteTextAttribute(element, dialog.AttributeOf(i).c_str(),
                                                            dialog.pictures[i]);
                                 }),
        }};
    return table;
}

std::string Dialog::AttributeOf(std::size_t index) const
{
    return AttributeName(firstNumber - static_cast<int>(index));
}

void Dialog::Deserialize(const tinyxml2::XMLElement* first)
{
    ReadPictures(*this, first, firstNumber);
}

void Dialog::Serialize(tinyxml2::XMLElement*& element)
{
    Properties().Write(*this, element);
}

void Dialog::Initialize()
{
    transform = owner ? owner->transform.Get() : nullptr;
    obb = owner ? owner->colliders.Find<OBB>() : nullptr;
    dwarf = Sibling<Dwarf>();
    Free(); // pages of an earlier Initialize
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    for (const std::string& picture : pictures)
    {
        UIDisplay* page =
            UIManager::Instance()->CreateDisplay(kTag, D3DXVECTOR3(w / 2, 0.7f * h, 1.0f), picture);
        page->visible = false;
        page->Rescale(false);
        pageWidgets.push_back(page);
    }
    pagesShown = 0;
    // Shown from the second picture read down to the first; one picture alone is shown by itself.
    pageIndex = std::min<int>(1, static_cast<int>(pageWidgets.size()) - 1);
    if (pictures.size() > 2)
        std::printf("Dialog on %s: only the first two of its %zu pictures are shown\n", ownerName.c_str(),
                    pictures.size());
}

int Dialog::PagesToShow() const
{
    return std::min<int>(2, static_cast<int>(pageWidgets.size()));
}

void Dialog::RequestAdvance()
{
    if (running && !finished) advanceRequested = true;
}

void Dialog::Update()
{
    // 1. The dwarf has started talking.
    if (dwarf && dwarf->talking && !finished && !running)
    {
        running = true;
        HoldCharacters();
    }

    // 2. Pages, then the short wait before the gate.
    if (running && !finished) Advance();

    // 3. Keep the pages laid out for the present screen.
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    for (UIDisplay* page : pageWidgets)
        page->SetPositionAndSize(D3DXVECTOR3(w / 2, PageY * h, 1.0f), D3DXVECTOR2(w, PageHeight * h));
}

void Dialog::Advance()
{
    const int pages = PagesToShow();
    if (pagesShown < pages)
    {
        UIDisplay* page = pageWidgets[pageIndex];
        page->visible = true;
        if (advanceRequested)
        {
            page->visible = false;
            ++pagesShown;
            advanceRequested = false;
            if (pageIndex > 0) --pageIndex;
        }
    }
    if (pagesShown < pages) return;

    // The last page is hidden: its fading colour only measures the pause before the gate opens.
    if (!pageWidgets.empty())
    {
        UIDisplay* last = pageWidgets[pageIndex];
        last->effects.FadeOutQuad();
        if (last->quad->colour.a >= FadeEnd) return;
    }
    finished = doorUnlocked = true;
    if (dwarf) dwarf->FinishTalking();
    // Without a gate to open nothing else would ever let the characters go.
    if (!GateBelow()) running = false;
}

// Whoever the player steers is held from the first page on, also when the dialogue starts with
// the level and nobody has touched the dwarf yet.
void Dialog::HoldCharacters()
{
    if (!GameObjectManager::Exists()) return;
    for (const auto& object : GameObjectManager::Instance()->objects)
    {
        if (PlayerInput* keys = object->GetComponent<PlayerInput>(); keys && !keys->dialogue)
            keys->dialogue = this;
        if (XB360Input* pad = object->GetComponent<XB360Input>(); pad && !pad->dialogue) pad->dialogue = this;
    }
}

bool Dialog::GateBelow() const
{
    if (!transform) return false;
    for (const Transform* child : transform->children)
    {
        const UnlockableDoor* gate =
            child && child->owner ? child->owner->GetComponent<UnlockableDoor>() : nullptr;
        if (gate && gate->active && gate->dialog == this) return true;
    }
    return false;
}

void Dialog::PausedUpdate()
{
    for (UIDisplay* page : pageWidgets)
        page->visible = false;
}

// Only its own pages go: a dialogue freed while others live on (a copy deleted in the editor, the
// editor's palette closing over a level with a dwarf) must leave theirs standing.
void Dialog::Free()
{
    if (UIManager::Exists())
        UIManager::Instance()->RemoveWidgets(
            kTag, std::vector<UIComponent*>(pageWidgets.begin(), pageWidgets.end()));
    pageWidgets.clear();
}

Component* Dialog::Clone(GameObject* newOwner)
{
    (void)newOwner;
    Dialog* copy = ComponentFactory::Instance()->CreateByType<Dialog>();
    if (!copy) return nullptr;
    copy->Component::active = Component::active;
    copy->pictures = pictures;
    copy->firstNumber = firstNumber;
    return copy;
}

void Dialog::PrintDebugInfo()
{
    IInfoPrinter& printer = InfoPrinter();
    printer.AddInfoText("=============================", true);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        printer.AddInfoText(AttributeOf(i) + " : " + pictures[i], true);
    printer.AddInfoBool("Running  : ", running, true);
    printer.AddInfoBool("Finished : ", finished, true);
}

void Dialog::DumpFields(JsonWriter& json) const
{
    json.BeginObject("Dialog");
    json.Field("talking", dwarf && dwarf->talking);
    json.Field("running", running);
    json.Field("finished", finished);
    json.Field("doorUnlocked", doorUnlocked);
    json.Field("pagesShown", pagesShown);
    // The attribute of the picture on the screen, or null between pages.
    const bool shown =
        pageIndex >= 0 && pageIndex < static_cast<int>(pageWidgets.size()) && pageWidgets[pageIndex]->visible;
    json.Key("page");
    if (shown)
        json.Value(AttributeOf(static_cast<std::size_t>(pageIndex)));
    else
        json.Null();
    json.EndObject();
}
