// The level selection: a 3 x 3 grid of level tiles over a backdrop, levels running down the
// columns. Level 1 is always open, every other level once it has been finished in this run; a
// click on an open tile plays that level.
#pragma once

#include "core/IGameState.h"

#include <array>

class UIButton;
class UIDisplay;

class GSLevelSelection : public IGameState
{
  public:
    static constexpr int TileCount = 9;

    void OnEnter(const std::string& otherState) override;
    void Update() override;
    void OnExit(const std::string& otherState) override;
    void OnOverride(const std::string& coveringState) override;
    void OnResume(const std::string& poppedState) override;
};

// The selection's widgets, made once at start-up and hidden; the tile of level n is
// unlockedTiles[n - 1], its locked picture lockedTiles[n - 2].
struct LevelSelectionWidgets
{
    UIDisplay* selectionBackdrop = nullptr;
    std::array<UIButton*, GSLevelSelection::TileCount> unlockedTiles{};
    std::array<UIDisplay*, GSLevelSelection::TileCount - 1> lockedTiles{};
};

extern LevelSelectionWidgets selectionWidgets;

void CreateLevelSelectionWidgets();
