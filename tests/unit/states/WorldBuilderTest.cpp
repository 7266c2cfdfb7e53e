/*
 * Checks the level editor, from the arithmetic of its grid to placing, saving, turning, parenting
 * and deleting objects. The first tests call static functions with plain numbers. The others enter
 * the editor over a level holding one object, with a palette read from a file, and work on the
 * editor's own lists. Copies wait in placed until a save or leaving the editor merges them into
 * the object manager's list. The editor, the picked object and the object manager are shared
 * state, so each test sets up and clears its own.
 */
#include "states/GSWorldBuilder.h"

#include "../objects/ScratchFolder.h"
#include "app/DebugKeys.h"
#include "core/Globals.h"
#include "input/KeyBoard.h"
#include "input/MouseState.h"
#include "graphics/Debug.h"
#include "objects/GameObjectManager.h"
#include "physics/CollisionManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The search resumes one character after each match, so overlapping matches would count too.
size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Two roots, Stone and Leaf, and Moss as the child of Stone. The editor lists them as Moss, Stone,
// Leaf, at indices 0 to 2.
const char* const PaletteXml = R"(<Level>
    <GameObject name="Stone">
        <Component type="Transform"><Position x="0" y="0" z="0"/></Component>
        <GameObject name="Moss">
            <Component type="Transform"><Position x="0" y="5" z="0"/></Component>
        </GameObject>
    </GameObject>
    <GameObject name="Leaf">
        <Component type="Transform"><Position x="0" y="0" z="0"/></Component>
    </GameObject>
</Level>
)";
} // namespace

TEST(WorldBuilder, CellsOfAPositionAndWhereObjectsSitInThem)
{
    // Cells round down along x and up along z: -10 / 64 gives x cell -1 but z cell 0, and 70 / 64
    // gives z cell 2. Cell n therefore starts at n * 64 along x and ends at n * 64 along z.
    EXPECT_EQ(GSWorldBuilder::CellX(-10.0f, 64), -1);
    EXPECT_EQ(GSWorldBuilder::CellX(10.0f, 64), 0);
    EXPECT_EQ(GSWorldBuilder::CellZ(10.0f, 64), 1);
    EXPECT_EQ(GSWorldBuilder::CellZ(-10.0f, 64), 0);
    EXPECT_EQ(GSWorldBuilder::CellX(-70.0f, 64), -2);
    EXPECT_EQ(GSWorldBuilder::CellZ(70.0f, 64), 2);

    // An object 10 wide (b = 5) and 6 deep (a = 3) in the cell of (10, 10), at height 24.
    struct Case
    {
        int snapMode;
        float x, z;
    };
    // The cell runs from 0 to 64 both ways. Modes 0 to 3 put the object inside a corner, half its
    // size from the edges: mode 2 gives x = 64 - 5 = 59 and z = 64 - 3 = 61. Mode 4 takes the
    // middle.
    const Case cases[] = {{0, 5.0f, 61.0f}, {1, 5.0f, 3.0f}, {2, 59.0f, 61.0f}, {3, 59.0f, 3.0f}, {4, 32.0f, 32.0f}};
    for (const Case& c : cases)
    {
        const D3DXVECTOR3 target = GSWorldBuilder::SnapTarget(10.0f, 10.0f, 24.0f, 64, c.snapMode, 3.0f, 5.0f);
        EXPECT_FLOAT_EQ(target.x, c.x) << "snap mode " << c.snapMode;
        EXPECT_FLOAT_EQ(target.y, 24.0f) << "snap mode " << c.snapMode;
        EXPECT_FLOAT_EQ(target.z, c.z) << "snap mode " << c.snapMode;
    }
}

TEST(WorldBuilder, GridSizeStaysBetweenOneAndTheLargestCell)
{
    // Sizes double up to 128 and halve down to 1, and stay put at either limit.
    EXPECT_EQ(GSWorldBuilder::LargerGrid(64), 128);
    EXPECT_EQ(GSWorldBuilder::LargerGrid(128), 128);
    EXPECT_EQ(GSWorldBuilder::LargerGrid(1), 2);
    EXPECT_EQ(GSWorldBuilder::SmallerGrid(1), 1);
    EXPECT_EQ(GSWorldBuilder::SmallerGrid(2), 1);
    EXPECT_EQ(GSWorldBuilder::SmallerGrid(128), 64);
}

// A palette with a child before its parent (as palette mode lists them), edited over a level
// with one object of its own.
class WorldBuilderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The palette file and the tree must both be there before OnEnter: the first is read then,
        // and the second has to count as part of the level, not as something placed.
        ScratchFolder::Write(GSWorldBuilder::PaletteFile, PaletteXml);
        GameObjectManager::Instance()->CreateGameObject("Tree")->transform->position = D3DXVECTOR3(7.0f, 0.0f, 0.0f);
        ::testing::internal::CaptureStdout();
        builder.OnEnter("GSLevel");
        ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        // In the test of leaving, this is the second OnExit in a row, by which time the palette is
        // already empty.
        builder.OnExit("GSLevel");
        GameObjectManager::Instance()->Free();
        CollisionManager::Instance()->pickingMode = false;
    }

    ScratchFolder folder;
    GSWorldBuilder builder;
};

TEST_F(WorldBuilderTest, TheCursorStartsOnTheFirstRootAndCyclingWrapsPastChildren)
{
    ASSERT_EQ(builder.palette.size(), 3u);
    EXPECT_EQ(builder.palette[0]->name, "Moss");
    EXPECT_TRUE(editorActive);
    EXPECT_TRUE(CollisionManager::Instance()->pickingMode);
    EXPECT_EQ(builder.gridSize, 64);
    EXPECT_EQ(builder.gridCellsX, 80);
    EXPECT_EQ(builder.gridCellsZ, 10);
    EXPECT_EQ(builder.cursorIndex, 1);
    EXPECT_EQ(builder.cursorObject->name, "Stone");
    // forward from the last entry: past the end to Moss, which has a parent, on to Stone
    EXPECT_EQ(GSWorldBuilder::StepPalette(builder.palette, 2, 1), 1);
    EXPECT_EQ(GSWorldBuilder::StepPalette(builder.palette, 1, 1), 2);
    // Backwards from Stone comes Moss, skipped for having a parent, then the wrap to Leaf at index
    // 2.
    EXPECT_EQ(GSWorldBuilder::StepPalette(builder.palette, 1, -1), 2);
}

TEST_F(WorldBuilderTest, ASecondSaveHoldsTheFirstAndWhatWasPlacedSince)
{
    builder.Snap(builder.cursorObject, 10.0f, 10.0f);
    EXPECT_FLOAT_EQ(builder.cursorObject->transform->position.x, 32.0f);
    // Moss has x = 0 in the file relative to Stone, and its position follows to 32 when the parent
    // is snapped to the middle of the cell.
    EXPECT_FLOAT_EQ(builder.palette[0]->transform->position.x, 32.0f) << "the child moves with its parent";
    ASSERT_NE(builder.PlaceCopy(), nullptr);
    ASSERT_EQ(builder.placed.size(), 2u) << "the copy and its child";
    EXPECT_EQ(builder.placed[1]->transform->parent, builder.placed[0]->transform);
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(builder.Save());
    const std::string first = ScratchFolder::Read(std::string("Data/") + GSWorldBuilder::SaveName);
    EXPECT_EQ(Count(first, "name=\"Tree\""), 1u);
    EXPECT_EQ(Count(first, "name=\"Stone\""), 1u);
    EXPECT_EQ(Count(first, "name=\"Moss\""), 1u);
    // Were the list not emptied, the next save would write the same copies twice.
    EXPECT_TRUE(builder.placed.empty()) << "saving merges what was placed";

    // x = 100 lies in the cell from 64 to 128 and z = -100 in the one from -128 to -64, so the
    // copy lands on (96, -96), as looked for in the text below.
    builder.Snap(builder.cursorObject, 100.0f, -100.0f);
    builder.PlaceCopy();
    ASSERT_TRUE(builder.Save());
    ::testing::internal::GetCapturedStdout();
    const std::string second = ScratchFolder::Read(std::string("Data/") + GSWorldBuilder::SaveName);
    EXPECT_EQ(Count(second, "name=\"Tree\""), 1u);
    EXPECT_EQ(Count(second, "name=\"Stone\""), 2u);
    EXPECT_EQ(Count(second, "name=\"Moss\""), 2u);
    // The first save's text stands at the start of the second: the new copy comes after it.
    const size_t firstEnd = first.rfind("</Level>");
    EXPECT_EQ(second.compare(0, firstEnd, first, 0, firstEnd), 0) << second;
    EXPECT_NE(second.find("<Position x=\"96\" y=\"0\" z=\"-96\"/>"), std::string::npos) << second;
}

TEST_F(WorldBuilderTest, LeavingMergesThePlacedObjectsIntoTheLevel)
{
    builder.PlaceCopy();
    // Counted after placing and before leaving: the copy and its child are still outside this
    // list, so leaving adds two.
    const size_t levelObjects = GameObjectManager::Instance()->objects.size();
    builder.OnExit("GSLevel");
    EXPECT_EQ(GameObjectManager::Instance()->objects.size(), levelObjects + 2);
    EXPECT_EQ(GameObjectManager::Instance()->objects.back()->name, "Moss");
    EXPECT_TRUE(GameObjectManager::Instance()->objects.back()->enabled);
    EXPECT_TRUE(builder.palette.empty());
    EXPECT_FALSE(editorActive);
}

// The keys that work on the picked object, each pressed for one pass of the editor.
TEST_F(WorldBuilderTest, PickedObjectsTurnTakeChildrenAndGo)
{
    SetDebugControls(&DebugKeyBindings());
    // Clearing first leaves this key as the only one down, and clearing afterwards keeps it from
    // reaching the next pass.
    const auto press = [this](int key)
    {
        keyBoard.Clear();
        keyBoard.currentKeys[key] = 1;
        ::testing::internal::CaptureStdout();
        builder.Update();
        ::testing::internal::GetCapturedStdout();
        keyBoard.Clear();
    };
    builder.Snap(builder.cursorObject, 10.0f, 10.0f);
    GameObject* first = builder.PlaceCopy();
    builder.Snap(builder.cursorObject, 100.0f, 10.0f);
    GameObject* second = builder.PlaceCopy();
    // Two copies of Stone, each with its Moss.
    ASSERT_EQ(builder.placed.size(), 4u);
    GameObject* tree = GameObjectManager::Instance()->FindGameObject("Tree");
    tree->transform->position.y = 40.0f;

    Debug::Instance()->Select(first);
    press('O');
    EXPECT_FLOAT_EQ(first->transform->angleZ, 15.0f);
    press('I');
    press('O');
    EXPECT_FLOAT_EQ(first->transform->angleZ, 0.0f) << "15 back the other way";

    Debug::Instance()->Select(tree);
    press(VK_PRIOR);
    EXPECT_EQ(builder.planeHeight, 40) << "the plane goes to the picked object's height";
    press(VK_NEXT);
    EXPECT_EQ(builder.planeHeight, 40);

    // Y with the tree picked makes it the parent; U hangs the picked first copy under it.
    press('Y');
    EXPECT_TRUE(builder.parentingMode);
    EXPECT_EQ(builder.parentCandidate, tree);
    EXPECT_FALSE(builder.placementAllowed);
    Debug::Instance()->Select(first);
    press('U');
    EXPECT_EQ(first->transform->parent, tree->transform);
    // The tree cannot go under its own child.
    builder.parentCandidate = first;
    Debug::Instance()->Select(tree);
    press('U');
    EXPECT_EQ(tree->transform->parent, nullptr);
    builder.parentCandidate = tree;
    press('Y');
    EXPECT_FALSE(builder.parentingMode);
    EXPECT_EQ(builder.parentCandidate, nullptr);

    // Delete takes the picked copy and its child out of placed.
    Debug::Instance()->Select(second);
    press(VK_DELETE);
    EXPECT_EQ(Debug::Instance()->selected, nullptr);
    ASSERT_EQ(builder.placed.size(), 2u);
    EXPECT_EQ(builder.placed[0], first);
    // A level object goes from the object manager's list, with the child it was given.
    const size_t listed = GameObjectManager::Instance()->objects.size();
    Debug::Instance()->Select(tree);
    press(VK_DELETE);
    EXPECT_EQ(GameObjectManager::Instance()->FindGameObject("Tree"), nullptr);
    // Only the tree leaves this list. The copy hung under it and the copy's child were still in
    // placed, which is why that list ends up empty.
    EXPECT_EQ(GameObjectManager::Instance()->objects.size(), listed - 1);
    EXPECT_TRUE(builder.placed.empty()) << "the copy under the tree went with it, and the copy's child";
    SetDebugControls(nullptr);
}
