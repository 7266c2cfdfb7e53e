// The introduction's pages turned by presses and skipped by Escape from every page.
#include "states/GSLevelStory.h"

#include "../core/IdleState.h"
#include "core/GameStateManager.h"
#include "core/Globals.h"
#include "core/TinyTimeManager.h"
#include "input/KeyBoard.h"
#include "states/StoryScreens.h"
#include "ui/UIDisplay.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The story under test is a member of the fixture and is driven by hand through OnEnter, Update
// and OnExit. The state manager holds only IdleState under the two names, so a request made by the
// story changes the stack without loading the real screens.
class LevelStoryTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        savedFrameTime = frameTime;
        // A fixed step in place of whatever an earlier test left in this global; TearDown puts the
        // old value back.
        frameTime = 0.05;
        keyBoard.Clear();
        GameStateManager& states = *GameStateManager::Instance();
        states.Initialize();
        states.RegisterState<IdleState>("GSLevelStory");
        states.RegisterState<IdleState>("GSLevelSelection");
        states.Update();
        // the pictures are not in the tests' folder: say so quietly
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        story.OnEnter("GSMenu");
        ::testing::internal::GetCapturedStderr();
        ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        keyBoard.Clear();
        UIManager::Destroy();
        GameStateManager::Destroy();
        TinyTimeManager::Destroy();
        frameTime = savedFrameTime;
    }

    // One pass of the introduction with the key down, then one with it up.
    void Press(int key)
    {
        // RollOver follows each pass, and the second pass sees the key up, so the next Press of
        // the same key counts as a new press and not as a held key.
        keyBoard.currentKeys[key] = 1;
        story.Update();
        keyBoard.RollOver();
        keyBoard.currentKeys[key] = 0;
        story.Update();
        keyBoard.RollOver();
    }

    // Indices come in rising order. Comparing with a one-element list therefore checks both that
    // the page shows and that no other does.
    std::vector<int> VisiblePages() const
    {
        std::vector<int> shown;
        for (int i = 0; i < GSLevelStory::PageCount; ++i)
            if (story.storyPages[i]->visible) shown.push_back(i);
        return shown;
    }

    // True only when the tag lists exactly two widgets and both are visible; a missing list or
    // another count gives false as well.
    bool VinesVisible() const
    {
        const UIManager::TagList* vines = UIManager::Instance()->FindTagList(VinesTag);
        if (!vines || vines->size() != 2) return false;
        return (*vines)[0]->visible && (*vines)[1]->visible;
    }

    // The state the requests made so far lead to.
    std::vector<std::string> StatesAfterRequests()
    {
        // Requests wait in the manager until Update, so the stack read without it would still be
        // the old one.
        GameStateManager::Instance()->Update();
        return GameStateManager::Instance()->Stack();
    }

    GSLevelStory story;
    double savedFrameTime = 0.0;
};
} // namespace

TEST_F(LevelStoryTest, EscapeOnAnyPageGoesToTheSelectionAndTheNextVisitStartsAtPageOne)
{
    // Pages count from one here and from zero in the story: for page 3, two Space presses lead to
    // storyPage 2.
    for (int page = 1; page <= GSLevelStory::PageCount; ++page)
    {
        SCOPED_TRACE("Escape on page " + std::to_string(page));
        for (int turned = 1; turned < page; ++turned)
            Press(VK_SPACE);
        EXPECT_EQ(story.storyPage, page - 1);
        EXPECT_EQ(VisiblePages(), std::vector<int>{page - 1});
        EXPECT_EQ(StatesAfterRequests(), std::vector<std::string>{"GSLevelStory"});
        Press(VK_ESCAPE);
        EXPECT_TRUE(VisiblePages().empty());
        EXPECT_EQ(StatesAfterRequests(), std::vector<std::string>{"GSLevelSelection"});

        story.OnExit("GSLevelSelection");
        EXPECT_FALSE(VinesVisible());
        // Puts the manager's stack back where SetUp left it. The manager enters only its
        // IdleState, so the story's own OnEnter is called separately below.
        GameStateManager::Instance()->ChangeState("GSLevelStory", 0, false);
        EXPECT_EQ(StatesAfterRequests(), std::vector<std::string>{"GSLevelStory"});
        story.OnEnter("GSMenu");
        EXPECT_EQ(story.storyPage, 0);
        EXPECT_FLOAT_EQ(story.pageTimer, GSLevelStory::PageSeconds);
        EXPECT_EQ(VisiblePages(), std::vector<int>{0});
        EXPECT_TRUE(VinesVisible());
    }
}

TEST_F(LevelStoryTest, FourteenSpacePressesReachTheSelectionAndThirteenDoNot)
{
    // PageCount - 1 presses reach the last page with no request made; the one after the checks
    // leaves it.
    for (int turned = 1; turned < GSLevelStory::PageCount; ++turned)
        Press(VK_SPACE);
    EXPECT_EQ(VisiblePages(), std::vector<int>{GSLevelStory::PageCount - 1});
    EXPECT_EQ(StatesAfterRequests(), std::vector<std::string>{"GSLevelStory"});
    Press(VK_SPACE);
    EXPECT_TRUE(VisiblePages().empty());
    EXPECT_EQ(StatesAfterRequests(), std::vector<std::string>{"GSLevelSelection"});
}
