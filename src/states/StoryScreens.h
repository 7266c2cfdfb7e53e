// What the story, ending and level-clear screens share: the press that turns a page, the vines
// that sway beside the pages, and stopping and waking the objects of the scene beneath.
#pragma once

#include <string>

class JsonWriter;

// Where the story's pictures live, relative to the game folder.
inline constexpr const char* StoryArtFolder = "Art Assets/Textures/GOLD GUI ASSETS HERE/Story/";
// The tag of the two vines beside the story and ending pages.
inline constexpr const char* VinesTag = "animatedVeins";

// Space or Enter went down in this pass; holding either turns no further page.
bool AdvancePressed();
// Each vine steps one frame of its sheet every 0.05 s, on its effects' second timer.
void AnimateVines();
// Every object of the scene on or off; a player's input then follows its own switch, so only
// the controlled character takes the keyboard again.
void SetAllObjectsActive(bool flag);

// The state dump's "story" member: the introduction's and the ending's page and timer.
void DumpStoryScreens(JsonWriter& json);
