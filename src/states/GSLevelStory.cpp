#include "states/GSLevelStory.h"

void GSLevelStory::OnEnter(const std::string&) {}

void GSLevelStory::Update() {}

void GSLevelStory::OnExit(const std::string&) {}

void GSLevelStory::OnOverride(const std::string&) {}

void GSLevelStory::OnResume(const std::string&) {}
