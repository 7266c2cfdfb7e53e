#include "states/GSPhysicsBox.h"

void GSPhysicsBox::OnEnter(const std::string&) {}

void GSPhysicsBox::Update() {}

void GSPhysicsBox::OnExit(const std::string&) {}

void GSPhysicsBox::OnOverride(const std::string&) {}

void GSPhysicsBox::OnResume(const std::string&) {}
