/*
 * Edits the loaded level in place: an object from a palette file follows the mouse or the keys
 * over a horizontal plane, snaps to a grid and is copied into the level. OnEnter loads the palette
 * and freezes the level's objects; Update draws the status, runs HandleKeys and updates the
 * palette and the copies itself. Copies belong to this state while they are in the placed list,
 * until MergePlaced hands them to GameObjectManager on save or exit. The debug selection serves as
 * the picked object, and while there is one the cursor object is hidden and cannot be placed.
 */
#include "states/GSWorldBuilder.h"

#include "core/DebugControls.h"
#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "core/StateDump.h"
#include "graphics/Debug.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Renderable.h"
#include "graphics/ShaderManager.h"
#include "graphics/Text.h"
#include "input/MouseState.h"
#include "objects/GameObjectManager.h"
#include "objects/XMLLevelParser.h"
#include "physics/CollisionManager.h"
#include "physics/OBB.h"
#include "physics/PairTests.h"
#include "platform/os/Win32.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr int LargestGrid = 128;
constexpr short LargestStep = 16384;
constexpr float TurnStep = 15.0f; // degrees per press of the turn key

// An object and, depth first, every object below it.
template <typename Visit> void ForTree(GameObject* object, Visit visit)
{
    // Null is accepted, so callers can pass a cursor object that may not exist.
    if (!object) return;
    // The visitor must not delete the object, whose transform is read right after; DeletePicked
    // therefore collects the tree first.
    visit(object);
    if (!object->transform) return;
    // A copy of the list, so a visitor that changes the parent's children does not upset the loop.
    const std::vector<Transform*> children = object->transform->children;
    for (Transform* child : children)
        ForTree(child->owner, visit);
}

bool InTree(GameObject* root, const GameObject* object)
{
    // The root counts as part of its own tree, so InTree(x, x) is true for any object but null.
    bool found = false;
    ForTree(root, [&](GameObject* each) { found = found || each == object; });
    return found;
}

OBB* BoxOf(const GameObject* object)
{
    if (!object) return nullptr;
    // Takes the first OBB among the object's own colliders. Boxes on its children are not looked
    // at, and null means it has none.
    for (Collision* shape : object->colliders)
        if (auto* box = dynamic_cast<OBB*>(shape)) return box;
    return nullptr;
}

// The level's objects stand still but are drawn and can be picked: everything off, then the
// parts that show and hold the shapes back on.
void Freeze(GameObject* object)
{
    object->SetActive(false);
    for (Component* part : {object->transform.Base(), object->renderable.Base(), object->camera.Base()})
        if (part) part->active = true;
    for (Collision* shape : object->colliders)
        shape->active = true;
}

void DrawBox(const OBB& box, float r, float g, float b)
{
    // The two corners of an edge differ in one bit of their index: bit 0 for the first four edges,
    // bit 1 for the next four, bit 2 for the last. The table thus depends on the order in which
    // GetCorners numbers the corners.
    static constexpr int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                         {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    D3DXVECTOR3 corners[8];
    box.GetCorners(corners);
    for (const auto& edge : edges)
    {
        const D3DXVECTOR3& from = corners[edge[0]];
        const D3DXVECTOR3& to = corners[edge[1]];
        Debug::Instance()->AddLine({from.x, from.y, from.z, to.x, to.y, to.z, r, g, b, 1.0f});
    }
}

// Every object of the level and every object placed so far.
template <typename Visit> void ForLevelObjects(const std::vector<GameObject*>& placed, Visit visit)
{
    for (const auto& object : GameObjectManager::Instance()->objects)
        visit(object.get());
    for (GameObject* object : placed)
        visit(object);
}

GameObject* CopyTree(GameObject* source, std::vector<GameObject*>& into)
{
    GameObject* copy = source->Clone("editor");
    // A placed object is an ordinary level object once the editor closes, so it moves and is
    // drawn like one.
    copy->enabled = true;
    Freeze(copy);
    // The copy is listed before the recursion below adds its children, which gives the
    // parent-first order MergePlaced relies on.
    into.push_back(copy);
    const std::vector<Transform*> children = source->transform->children;
    for (Transform* child : children)
        if (child->owner) copy->transform->AddChild(CopyTree(child->owner, into)->transform);
    return copy;
}
} // namespace

GSWorldBuilder::~GSWorldBuilder()
{
    // Objects still in the placed list were not handed to GameObjectManager, so this state has to
    // delete them.
    FreePalette();
    for (GameObject* object : placed)
        delete object;
}

int GSWorldBuilder::CellX(float x, int gridSize)
{
    // The cast cuts towards zero, which would make one double-width cell around the origin. The
    // step down separates the two sides: with a grid of 64, x = 10 is in cell 0 and x = -10 in
    // cell -1.
    int cell = static_cast<int>(x / static_cast<float>(gridSize));
    if (x < 0.0f) --cell;
    return cell;
}

int GSWorldBuilder::CellZ(float z, int gridSize)
{
    // Cells in z are numbered by their upper edge, the mirror image of CellX: with a grid of 64, z
    // = 10 gives 1 and z = -10 gives 0. SnapTarget subtracts its z offset for this reason.
    int cell = static_cast<int>(z / static_cast<float>(gridSize));
    if (z > 0.0f) ++cell;
    return cell;
}

D3DXVECTOR3 GSWorldBuilder::SnapTarget(float x, float z, float height, int gridSize, int snapMode, float a, float b)
{
    // Finds the cell and then a point inside it; a is the object's half size in z and b in x.
    // Modes 0 to 3 set the box flush into one of the cell's four corners, any other mode uses the
    // centre. With a grid of 64, x = z = 70 and half sizes of 10, the cells are 1 and 2: mode 0
    // gives (64 + 10, 128 - 10) = (74, 118), and the centre is (96, 96).
    const float size = static_cast<float>(gridSize);
    float offsetX = size / 2.0f, offsetZ = size / 2.0f;
    switch (snapMode)
    {
    case 0: offsetX = b, offsetZ = a; break;
    case 1: offsetX = b, offsetZ = size - a; break;
    case 2: offsetX = size - b, offsetZ = a; break;
    case 3: offsetX = size - b, offsetZ = size - a; break;
    default: break;
    }
    return D3DXVECTOR3(size * static_cast<float>(CellX(x, gridSize)) + offsetX, height,
                       size * static_cast<float>(CellZ(z, gridSize)) - offsetZ);
}

int GSWorldBuilder::LargerGrid(int size)
{
    // Doubles up to the limit, so 32 gives 64 and 64 gives 128, where it stays. A doubled size
    // just under the limit, such as 127 or more, is taken to the limit as well.
    const int doubled = size * 2;
    return doubled > LargestGrid - 2 ? LargestGrid : doubled;
}

int GSWorldBuilder::SmallerGrid(int size)
{
    // Halves with whole numbers and stops at 1, because the size is used as a divisor: 64 gives
    // 32, 3 gives 1 and 1 stays 1.
    return size > 1 ? std::max(1, size / 2) : 1;
}

int GSWorldBuilder::StepPalette(const std::vector<GameObject*>& palette, int index, int step)
{
    // Looks for the next object without a parent, since children are placed along with their root.
    // The double remainder wraps negative indices: from 0 with step -1 among 5 objects, -1 becomes
    // 4. With no other root, or an empty palette, the index comes back unchanged.
    const int count = static_cast<int>(palette.size());
    for (int tried = 1; tried < count; ++tried)
    {
        const int at = ((index + step * tried) % count + count) % count;
        if (!palette[at]->transform->parent) return at;
    }
    return index;
}

void GSWorldBuilder::OnEnter(const std::string&)
{
    Debug::Instance()->Select(nullptr);
    CollisionManager::Instance()->pickingMode = true;
    editorActive = true;
    open = true;

    FreePalette();
    XMLLevelParser::Instance()->LoadLevel(PaletteFile, &palette, true);
    rememberedPositions.clear();
    for (GameObject* object : palette)
    {
        // Palette objects are stock to copy from, so their shapes are taken out of the collision
        // manager.
        for (Collision* shape : object->colliders)
            CollisionManager::Instance()->RemoveCollider(shape);
        object->SetActive(false);
        object->transform->active = true;
        // One entry for each palette object, so cursorIndex fits both lists.
        rememberedPositions.emplace_back(0.0f, 0.0f, 0.0f);
    }
    // A second pass, so the whole palette is switched off before the first object is initialised.
    for (GameObject* object : palette)
    {
        object->LoadComponents();
        object->InitializeComponents();
        // What initialising added (the broad-phase box) stays off as well.
        object->SetActive(false);
        object->transform->active = true;
    }

    cursorObject = nullptr;
    cursorIndex = 0;
    // The first object without a parent becomes the cursor object. If there is none it stays null,
    // which the code that uses it has to allow for.
    for (size_t i = 0; i < palette.size(); ++i)
        if (!palette[i]->transform->parent)
        {
            cursorIndex = static_cast<short>(i);
            cursorObject = palette[i];
            break;
        }
    if (!cursorObject) std::printf("GSWorldBuilder: no objects to place in %s\n", PaletteFile);
    ShowCursorObject(cursorObject, true);

    for (const auto& object : GameObjectManager::Instance()->objects)
        Freeze(object.get());

    // Comes before the first Snap below, which works out its cell from the grid size.
    SetGridSize(64);
    placementAllowed = true;
    parentingMode = false;
    parentCandidate = nullptr;
    float x = 0.0f, z = 0.0f;
    if (cursorObject && MouseOnPlane(x, z)) Snap(cursorObject, x, z);
    ShaderManager::Instance()->InitAll();
}

void GSWorldBuilder::Update()
{
    DrawStatus();
    if (DebugControls().On(DebugControl::BuilderLeave))
    {
        GameStateManager::Instance()->PopState(0);
        graphicsManager.renderMode = RENDER_SCENE_SHADOW;
    }
    if (debugMode) DrawGrid();
    HandleKeys();
    if (cursorObject)
    {
        // While an object is picked the cursor object is not drawn, so the two are not confused;
        // its children are switched along with it.
        const bool shown = Debug::Instance()->selected == nullptr;
        ForTree(cursorObject,
                [shown](GameObject* each)
                {
                    if (each->renderable) each->renderable->active = shown;
                });
    }
    // Neither list belongs to GameObjectManager, so their components are updated from here.
    for (GameObject* object : palette)
        object->UpdateComponents();
    for (GameObject* object : placed)
        object->UpdateComponents();
}

void GSWorldBuilder::HandleKeys()
{
    const IDebugControls& controls = DebugControls();
    Debug* debug = Debug::Instance();
    // Read once for the keys that follow and again after the delete key, which may have freed the
    // object.
    GameObject* picked = debug->selected;

    // The palette is stepped by keys in keyboard mode and by the mouse wheel otherwise.
    const bool next = keyboardMode ? controls.On(DebugControl::BuilderNextObject) : mouseState.wheelUp;
    const bool previous = keyboardMode ? controls.On(DebugControl::BuilderPreviousObject) : mouseState.wheelDown;
    if (next) ChangeCursorObject(1);
    if (previous) ChangeCursorObject(-1);

    if (controls.On(DebugControl::BuilderGridLarger)) SetGridSize(LargerGrid(gridSize));
    if (controls.On(DebugControl::BuilderGridSmaller)) SetGridSize(SmallerGrid(gridSize));
    if (controls.On(DebugControl::BuilderStepLarger)) planeStep = std::min<short>(LargestStep, planeStep * 2);
    if (controls.On(DebugControl::BuilderStepSmaller) && planeStep > 1) planeStep = planeStep / 2;

    const bool up = controls.On(DebugControl::BuilderPlaneUp), down = controls.On(DebugControl::BuilderPlaneDown);
    if (up || down)
    {
        // With an object picked, either key brings the plane to that object's height, rounded to a
        // whole number: y = 12.6 gives 13.
        if (picked)
            planeHeight = static_cast<short>(std::lround(picked->transform->position.y));
        else
        {
            // Worked out as an int and then clamped, so the plane neither sinks below 0 nor
            // overflows its short: at height 10 with a step of 16, down gives 0.
            const int height = planeHeight + (up ? planeStep : 0) - (down ? planeStep : 0);
            planeHeight = static_cast<short>(std::clamp(height, 0, 32767));
        }
        // The cursor object goes to the new height at once, in the cell it is in.
        if (cursorObject) Snap(cursorObject, cursorPosition.x, cursorPosition.z);
    }

    if (controls.On(DebugControl::BuilderSnapMode))
    {
        // Five modes in a ring: 0 to 3 are the corners of a cell and 4 its centre. The picked
        // object, or else the cursor object, is snapped again at once to show the new mode.
        snapMode = (snapMode + 1) % 5;
        if (GameObject* target = picked ? picked : cursorObject)
        {
            Snap(target, target->transform->position.x, target->transform->position.z);
            if (picked) debug->Select(picked);
        }
    }
    if (controls.On(DebugControl::BuilderHold)) hold = !hold;

    if (!keyboardMode && !hold)
    {
        float x = 0.0f, z = 0.0f;
        const bool onPlane = MouseOnPlane(x, z);
        // A resting mouse does not move the cursor object, so it stays where it was last put until
        // the mouse moves.
        if (onPlane && mouseState.moved && cursorObject) Snap(cursorObject, x, z);
        const bool arrowGrabbed = debug->arrows[0].grabbed || debug->arrows[1].grabbed || debug->arrows[2].grabbed;
        // Dragging a picked object cell by cell; a grabbed gizmo arrow moves it along its axis instead.
        if (onPlane && picked && mouseState.left.Held() && !arrowGrabbed)
        {
            Snap(picked, x, z);
            debug->Select(picked);
        }
    }

    if (keyboardMode && cursorObject)
    {
        // Moves by whole cells without snapping again, which keeps the object's offset inside its
        // cell: with a grid of 64, x = 96 goes to 160. Opposite keys pressed together cancel out.
        D3DXVECTOR3 move(0.0f, 0.0f, 0.0f);
        if (controls.On(DebugControl::BuilderCursorLeft)) move.x -= gridSize;
        if (controls.On(DebugControl::BuilderCursorRight)) move.x += gridSize;
        if (controls.On(DebugControl::BuilderCursorBack)) move.z += gridSize;
        if (controls.On(DebugControl::BuilderCursorForward)) move.z -= gridSize;
        if (move.x != 0.0f || move.z != 0.0f)
        {
            cursorObject->transform->Translate(move);
            cursorPosition = cursorObject->transform->position;
            rememberedPositions[cursorIndex] = cursorPosition;
        }
    }
    if (controls.On(DebugControl::BuilderKeyboardMode)) keyboardMode = !keyboardMode;

    if (controls.On(DebugControl::BuilderSave) &&
        MessageBoxA(nullptr, "Are you sure you want to save?", "Exit", MB_OKCANCEL) == IDOK)
        Save();

    // Runs after everything that moves the cursor object and before placing, so placementAllowed
    // is judged at the position where the copy would go.
    TestOverlap();

    const bool place = controls.On(DebugControl::BuilderPlaceKey) || controls.On(DebugControl::BuilderPlaceClick);
    if (place && !picked && placementAllowed && cursorObject) PlaceCopy();

    if (controls.On(DebugControl::BuilderDelete)) DeletePicked();
    // DeletePicked clears the selection when it deletes, and the old pointer would then be
    // dangling.
    picked = debug->selected;

    // A turn in the same frame as a reversal still uses the old direction.
    if (controls.On(DebugControl::BuilderRotate) && picked) picked->transform->RotateZ(TurnStep * rotationDirection);
    if (controls.On(DebugControl::BuilderRotationDirection)) rotationDirection = -rotationDirection;

    if (controls.On(DebugControl::BuilderParenting))
    {
        // The mode and its candidate are set and cleared together. Starting needs a picked object,
        // which becomes the candidate; placing is blocked until the mode ends.
        if (parentingMode)
        {
            parentingMode = false;
            parentCandidate = nullptr;
            placementAllowed = true;
        }
        else if (picked)
        {
            parentingMode = true;
            parentCandidate = picked;
            placementAllowed = false;
        }
    }
    if (controls.On(DebugControl::BuilderParent)) ParentPicked();
    // Outlines the candidate and everything below it in yellow, as a reminder of which object will
    // be the parent.
    if (parentCandidate)
        ForTree(parentCandidate,
                [](GameObject* each)
                {
                    if (const OBB* box = BoxOf(each)) DrawBox(*box, 1.0f, 0.85f, 0.1f);
                });
}

void GSWorldBuilder::ShowCursorObject(GameObject* object, bool shown)
{
    // Transforms are switched on here but not off again. Of the colliders, only boxes follow the
    // flag; shapes of other kinds are left as they are.
    ForTree(object,
            [shown](GameObject* each)
            {
                if (shown) each->transform->active = true;
                if (each->renderable) each->renderable->active = shown;
                for (Collision* shape : each->colliders)
                    if (dynamic_cast<OBB*>(shape)) shape->active = shown;
            });
}

void GSWorldBuilder::ChangeCursorObject(int step)
{
    if (palette.empty()) return;
    const int index = StepPalette(palette, cursorIndex, step);
    // StepPalette returns the old index when there is no other root, and there is nothing to swap.
    if (palette[index] == cursorObject) return;
    ShowCursorObject(cursorObject, false);
    cursorIndex = static_cast<short>(index);
    cursorObject = palette[index];
    ShowCursorObject(cursorObject, true);
    // The new object takes the old one's place under the cursor.
    Snap(cursorObject, cursorPosition.x, cursorPosition.z);
}

void GSWorldBuilder::SetGridSize(int size)
{
    // The cell counts are derived from the size, so the three have to change together. Smaller
    // cells mean more of them over the same area; a size of 0 would divide by zero.
    gridSize = static_cast<short>(size);
    gridCellsX = static_cast<short>(GridWidth / gridSize);
    gridCellsZ = static_cast<short>(GridDepth / gridSize);
}

void GSWorldBuilder::Snap(GameObject* object, float x, float z)
{
    if (!object || !object->transform) return;
    float a = 0.0f, b = 0.0f;
    // The box's half sizes are multiplied by the object's scale, so 0.5 at scale 40 counts as 20.
    // Without a box both stay 0, and the corner modes put the object's own position on the corner
    // of the cell.
    if (const OBB* box = BoxOf(object))
    {
        b = box->halfExtents.x * object->transform->scale.x;
        a = box->halfExtents.z * object->transform->scale.z;
    }
    const D3DXVECTOR3 target = SnapTarget(x, z, planeHeight, gridSize, snapMode, a, b);
    // Translate takes a movement, not a place, hence the difference.
    object->transform->Translate(target - object->transform->position);
    if (object == cursorObject)
    {
        cursorPosition = target;
        if (cursorIndex < static_cast<short>(rememberedPositions.size())) rememberedPositions[cursorIndex] = target;
    }
}

GameObject* GSWorldBuilder::PlaceCopy()
{
    if (!cursorObject) return nullptr;
    // The children's copies join the placed list too, but only the root's copy is returned.
    GameObject* copy = CopyTree(cursorObject, placed);
    std::printf("GSWorldBuilder: placed %s at (%g, %g, %g)\n", copy->name.c_str(), copy->transform->position.x,
                copy->transform->position.y, copy->transform->position.z);
    return copy;
}

void GSWorldBuilder::MergePlaced()
{
    // The placed objects follow the level's own in the order they were placed (each before its
    // children, as a level file lists them), so a saved level reads back in the same order.
    for (GameObject* object : placed)
        GameObjectManager::Instance()->Adopt(object);
    // GameObjectManager owns the objects now. Left in this list they would be deleted a second
    // time by the destructor.
    placed.clear();
}

bool GSWorldBuilder::Save()
{
    // SaveLevel is given nothing but a path, so the copies have to be among the level's objects
    // before it runs.
    MergePlaced();
    const bool saved = XMLLevelParser::Instance()->SaveLevel(outputPath);
    if (saved) std::printf("GSWorldBuilder: the level is saved to %s\n", outputPath.c_str());
    return saved;
}

void GSWorldBuilder::DeletePicked()
{
    Debug* debug = Debug::Instance();
    GameObject* picked = debug->selected;
    if (!picked) return;
    // The characters are what every level is played with, and other objects hold on to them.
    bool character = false;
    ForTree(picked, [&](GameObject* each) { character = character || each->behaviours.FindBase("PlayerIdentifier"); });
    if (character)
    {
        std::printf("GSWorldBuilder: %s is a character (or holds one) and is not deleted\n", picked->name.c_str());
        return;
    }
    // The selection is dropped before anything is freed, so it does not point at a deleted object.
    debug->Select(nullptr);
    // The candidate may be the picked object or lie below it; parenting ends then, since its
    // parent-to-be is about to go.
    if (parentCandidate && InTree(picked, parentCandidate))
    {
        parentingMode = false;
        parentCandidate = nullptr;
        placementAllowed = true;
    }
    // The object goes with everything below it: a child left behind would hang on to it.
    std::vector<GameObject*> doomed;
    ForTree(picked, [&](GameObject* each) { doomed.push_back(each); });
    // Components of the whole tree are freed before the first object is deleted, so none is freed
    // while a relative is already gone.
    for (GameObject* object : doomed)
        object->FreeComponents();
    GameObjectManager* objects = GameObjectManager::Instance();
    for (GameObject* object : doomed)
    {
        // An object is owned either by this state or by GameObjectManager. It is taken off its
        // owner's list before the delete, and one that neither gives up is left alone.
        const auto inPlaced = std::find(placed.begin(), placed.end(), object);
        if (inPlaced != placed.end())
            placed.erase(inPlaced);
        else if (!objects->Release(object))
            continue;
        delete object;
    }
}

void GSWorldBuilder::ParentPicked()
{
    GameObject* picked = Debug::Instance()->selected;
    if (!parentingMode || !picked || !parentCandidate || picked == parentCandidate) return;
    // Refuses a loop: if A is above B and B is the candidate, hanging A below B would make each
    // the other's ancestor.
    if (InTree(picked, parentCandidate))
    {
        std::printf("GSWorldBuilder: %s is below %s and cannot be its parent\n", parentCandidate->name.c_str(),
                    picked->name.c_str());
        return;
    }
    // The mode stays on, so further objects can be picked and hung below the same candidate.
    parentCandidate->transform->AddChild(picked->transform);
}

void GSWorldBuilder::TestOverlap()
{
    bool overlap = false;
    // With an object picked, no cursor object or no box on it, nothing is tested and no overlap is
    // found. Only the root's own box counts, not those of its children.
    const OBB* cursorBox = cursorObject && !Debug::Instance()->selected ? BoxOf(cursorObject) : nullptr;
    if (cursorBox)
        ForLevelObjects(placed,
                        [&](GameObject* object)
                        {
                            for (Collision* shape : object->colliders)
                            {
                                const auto* box = dynamic_cast<const OBB*>(shape);
                                if (!box || !OverlapsOBB(*cursorBox, *box)) continue;
                                // The search goes on after the first hit, so every overlapping box
                                // gets its red outline.
                                overlap = true;
                                DrawBox(*box, 1.0f, 0.15f, 0.15f);
                            }
                        });
    // Replaces last frame's answer, so parenting mode has to be counted in here again to keep
    // placement blocked.
    placementAllowed = !overlap && !parentingMode;
}

void GSWorldBuilder::DrawStatus() const
{
    Text* text = Text::Instance();
    const float middle = static_cast<float>(screenWidth) / 2.0f;
    text->Print("-- W O R L D    B U I L D E R    P L A C E M E N T  --", middle - 100.0f, 0.0f, TEXT_AT_X);
    // Labels and values are matched by position; the rows stand at y = 20, 40, 60 and 80.
    const char* const labels[] = {"Plane Step   : ", "Grid  Size    : ", "Plane Ht       : ", "Is Snap        : "};
    const double values[] = {static_cast<double>(planeStep), static_cast<double>(gridSize),
                             static_cast<double>(planeHeight), hold ? 1.0 : 0.0};
    for (int row = 0; row < 4; ++row)
    {
        const float y = 20.0f + 20.0f * static_cast<float>(row);
        text->Print(labels[row], middle, y, TEXT_AT_X);
        text->PrintNumber(middle + 100.0f, y, values[row]);
    }
    // One row lower than the others' spacing would put it: the render mode's label stands at y = 100
    // in the editor's render mode and the two would print over each other.
    constexpr float ObjectRow = 140.0f;
    text->Print("Curr Object : ", middle, ObjectRow, TEXT_AT_X);
    if (cursorObject) text->Print(cursorObject->name, middle + 100.0f, ObjectRow, TEXT_AT_X);
}

void GSWorldBuilder::DrawGrid() const
{
    Debug* debug = Debug::Instance();
    // Halving the cell counts in whole numbers keeps the origin on a grid line, as the snapping
    // cells need. An odd count puts its extra cell on the positive side: 5 cells of 64 run from
    // -128 to 192.
    const float size = static_cast<float>(gridSize), y = static_cast<float>(planeHeight);
    // Centred on the origin: the levels run both ways from it, the path along z = 0.
    const float left = -size * static_cast<float>(gridCellsX / 2), right = left + size * gridCellsX;
    const float front = -size * static_cast<float>(gridCellsZ / 2), back = front + size * gridCellsZ;
    // One more line than there are cells, to close the last one.
    for (int i = 0; i <= gridCellsX; ++i)
    {
        const float x = left + size * static_cast<float>(i);
        debug->AddLine({x, y, front, x, y, back, 0.55f, 0.75f, 1.0f, 1.0f});
    }
    for (int i = 0; i <= gridCellsZ; ++i)
    {
        const float z = front + size * static_cast<float>(i);
        debug->AddLine({left, y, z, right, y, z, 0.55f, 0.75f, 1.0f, 1.0f});
    }
}

bool GSWorldBuilder::MouseOnPlane(float& x, float& z) const
{
    // Meets the mouse ray with the plane; x and z are written only on success. From y = 100 to a
    // plane at 20 with direction.y = -0.5, t is 80 / 0.5 = 160.
    const D3DXVECTOR3& origin = mouseState.rayOrigin;
    const D3DXVECTOR3& direction = mouseState.rayDirection;
    // A ray almost level with the plane would divide by nearly zero.
    if (std::fabs(direction.y) < 1e-6f) return false;
    const float t = (origin.y - static_cast<float>(planeHeight)) / -direction.y;
    // The plane lies behind the ray's origin, or the origin is on it.
    if (t <= 0.0f) return false;
    x = origin.x + t * direction.x;
    z = origin.z + t * direction.z;
    return true;
}

void GSWorldBuilder::FreePalette()
{
    // All components are freed before any object is deleted, as in DeletePicked.
    for (GameObject* object : palette)
        object->FreeComponents();
    for (GameObject* object : palette)
        delete object;
    palette.clear();
    // The cursor object is one of the palette's, so its pointer ends with them.
    cursorObject = nullptr;
}

void GSWorldBuilder::OnExit(const std::string&)
{
    // Whatever was placed stays in the level on leaving, saved or not.
    MergePlaced();
    outputPath = os::SavePath(SaveName);
    FreePalette();
    Debug::Instance()->Select(nullptr);
    parentingMode = false;
    // Cleared because the object it names may be gone by the next visit.
    parentCandidate = nullptr;
    editorActive = false;
    open = false;
}

void GSWorldBuilder::OnOverride(const std::string&) {}

void GSWorldBuilder::OnResume(const std::string&) {}

void GSWorldBuilder::DumpFields(JsonWriter& json) const
{
    json.Field("open", open);
    // A missing object is written as an empty name, so the field is there in either case.
    json.Field("cursorObject", cursorObject ? cursorObject->name : std::string());
    json.Field("cursorIndex", static_cast<int>(cursorIndex));
    json.Vec3("cursorPosition", cursorPosition.x, cursorPosition.y, cursorPosition.z);
    json.Field("planeHeight", static_cast<int>(planeHeight));
    json.Field("gridSize", static_cast<int>(gridSize));
    json.Field("planeStep", static_cast<int>(planeStep));
    json.Field("gridCellsX", static_cast<int>(gridCellsX));
    json.Field("gridCellsZ", static_cast<int>(gridCellsZ));
    json.Field("snapMode", snapMode);
    json.Field("hold", hold);
    json.Field("keyboardMode", keyboardMode);
    json.Field("placementAllowed", placementAllowed);
    json.Field("parentingMode", parentingMode);
    json.Field("parentCandidate", parentCandidate ? parentCandidate->name : std::string());
    json.Field("rotationDirection", rotationDirection);
    json.Field("paletteSize", palette.size());
    json.BeginArray("placed");
    for (const GameObject* object : placed)
        json.Value(object->name);
    json.EndArray();
    json.Field("outputPath", outputPath);
}

void DumpWorldBuilder(JsonWriter& json)
{
    // Instance is asked only once the manager is known to exist. A missing state, or one of
    // another type, ends up as null.
    const auto* builder = GameStateManager::Exists()
                              ? dynamic_cast<const GSWorldBuilder*>(GameStateManager::Instance()->FindState("GSWorldBuilder"))
                              : nullptr;
    if (!builder)
    {
        // The key is written even without an editor, with null as its value, so a reader of the
        // dump finds it either way.
        json.Key("worldBuilder");
        json.Null();
        return;
    }
    json.BeginObject("worldBuilder");
    builder->DumpFields(json);
    json.EndObject();
}
