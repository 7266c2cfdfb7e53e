/*
 * Holds the small helpers that the page-turning screens call, plus their part of the state dump.
 * None keeps state of its own: the key press comes from the keyboard object, the vines are found
 * by tag on each call, and the scene's objects and the dumped states are reached through their
 * managers.
 */
#include "states/StoryScreens.h"

#include "core/GameStateManager.h"
#include "core/StateDump.h"
#include "core/TinyTimeManager.h"
#include "input/KeyBoard.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "objects/ISwitchableInput.h"
#include "states/GSGameOver.h"
#include "states/GSLevelStory.h"
#include "ui/UIComponent.h"
#include "ui/UIManager.h"

namespace
{
constexpr float VineFrameSeconds = 0.05f;
} // namespace

bool AdvancePressed()
{
    return keyBoard.Pressed(VK_SPACE) || keyBoard.Pressed(VK_RETURN);
}

// Meant to be called on every pass while the pages show; without any widget under the tag it does
// nothing.
void AnimateVines()
{
    const UIManager::TagList* vines = UIManager::Instance()->FindTagList(VinesTag);
    if (!vines) return;
    for (UIComponent* vine : *vines)
    {
        UIEffects& effects = vine->effects;
        effects.secondTimer->running = true;
        effects.frameMoved = true;
        // Below the limit the vine keeps its frame. The reset further down drops any excess time,
        // so a long pass still moves it by one frame only.
        if (effects.secondTimer->elapsed < VineFrameSeconds) continue;
        Quad2D& quad = *vine->quad;
        // The sheet is a loop: after its last frame comes the first again.
        const int next = effects.frameColumns > 0 ? (quad.frameColumn + 1) % effects.frameColumns : 0;
        // With 4 columns, column 3 leads to (3 + 1) % 4 = 0; a column count of 0 gives frame 0
        // instead of a division by zero.
        quad.SetFrame(quad.frameRow, next, quad.frameWidth, quad.frameHeight);
        effects.secondTimer->elapsed = 0.0f;
    }
}

void SetAllObjectsActive(bool flag)
{
    for (const auto& object : GameObjectManager::Instance()->objects)
    {
        // Must come before the loop over the behaviours, so that an input's own switch has the
        // last word on its active flag.
        object->SetActive(flag);
        for (MonoBehaviour* behaviour : object->behaviours)
            if (const auto* input = dynamic_cast<const ISwitchableInput*>(behaviour))
                behaviour->active = input->InputSwitchedOn();
    }
}

void DumpStoryScreens(JsonWriter& json)
{
    if (!GameStateManager::Exists()) return;
    const GameStateManager* states = GameStateManager::Instance();
    json.BeginObject("story");
    // The cast yields null for a null state as well, so a state that is not found just leaves its
    // fields out and the object is still closed properly.
    if (const auto* story = dynamic_cast<const GSLevelStory*>(states->FindState("GSLevelStory")))
    {
        json.Field("storyPage", story->storyPage);
        json.Field("pageTimer", static_cast<double>(story->pageTimer));
    }
    if (const auto* ending = dynamic_cast<const GSGameOver*>(states->FindState("GSGameOver")))
    {
        json.Field("endPage", ending->endPage);
        json.Field("endTimer", static_cast<double>(ending->endTimer));
    }
    json.EndObject();
}
