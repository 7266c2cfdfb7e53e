// The level editor, a developer state pushed over a running level: the level stands still while
// copies of ready-made objects from the palette file are placed on a grid, moved, turned,
// deleted and parented, and the whole level can be written to a level file.
#pragma once

#include "core/IGameState.h"
#include "platform/math/D3DXMath.h"

#include "platform/os/Paths.h"

#include <string>
#include <vector>

class GameObject;
class JsonWriter;
class OBB;

class GSWorldBuilder : public IGameState
{
  public:
    static constexpr const char* PaletteFile = "Data/editor_object.xml";
    // Saved in the save folder: "Data/mynewfile.xml" with --data, else in the player's folder.
    static constexpr const char* SaveName = "mynewfile.xml";
    static constexpr int GridWidth = 5120; // world units the grid spans in x
    static constexpr int GridDepth = 640;  // and in z

    ~GSWorldBuilder() override;

    void OnEnter(const std::string& otherState) override;
    void Update() override;
    void OnExit(const std::string& otherState) override;
    void OnOverride(const std::string& coveringState) override;
    void OnResume(const std::string& poppedState) override;

    // The grid cell a world position falls in: x in (-gridSize, 0) is cell -1, z in (0, gridSize)
    // is cell 1.
    static int CellX(float x, int gridSize);
    static int CellZ(float z, int gridSize);
    // Where an object with horizontal half sizes a (depth) and b (width) sits in the cell of (x, z).
    static D3DXVECTOR3 SnapTarget(float x, float z, float height, int gridSize, int snapMode, float a, float b);
    static int LargerGrid(int gridSize);  // doubles, up to 128
    static int SmallerGrid(int gridSize); // halves, not below 1
    // The palette index step entries on from index (+1 or -1), wrapping at both ends and passing
    // over objects that have a parent; index itself when no other entry will do.
    static int StepPalette(const std::vector<GameObject*>& palette, int index, int step);

    // Snaps object (with its descendants) into the cell of (x, z) at the plane height.
    void Snap(GameObject* object, float x, float z);
    // A copy of the cursor object and of its child objects, appended to placed.
    GameObject* PlaceCopy();
    // Moves the placed objects into the object manager's list, after the level's own.
    void MergePlaced();
    // The merge, then the level written to outputPath; false when it could not be written.
    bool Save();
    void DumpFields(JsonWriter& json) const;

    std::vector<GameObject*> palette; // owned
    std::vector<GameObject*> placed;  // owned until merged
    GameObject* cursorObject = nullptr;
    short cursorIndex = 0;
    D3DXVECTOR3 cursorPosition{0.0f, 0.0f, 0.0f};
    short planeHeight = 0;
    short gridSize = 64;
    short planeStep = 1;
    short gridCellsX = GridWidth / 64;
    short gridCellsZ = GridDepth / 64;
    int snapMode = 4;
    bool hold = false;
    bool keyboardMode = false;
    bool placementAllowed = true;
    bool parentingMode = false;
    GameObject* parentCandidate = nullptr;
    int rotationDirection = 1;
    std::vector<D3DXVECTOR3> rememberedPositions;
    std::string outputPath = os::SavePath(SaveName);

  private:
    void HandleKeys();
    void ShowCursorObject(GameObject* object, bool shown);
    void ChangeCursorObject(int step);
    void SetGridSize(int size);
    void DeletePicked();
    void ParentPicked();
    void TestOverlap();
    void DrawStatus() const;
    void DrawGrid() const;
    void FreePalette();
    // Where the cursor ray meets the placement plane; false when it points away from it.
    bool MouseOnPlane(float& x, float& z) const;
    bool open = false;
};

// The world builder's fields in the state dump, while it is open.
void DumpWorldBuilder(JsonWriter& json);
