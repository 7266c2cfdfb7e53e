// Every game state, registered under its class name.
#pragma once

// Registers the thirteen states in their fixed order; the first, "GSMenu", is the initial state.
void RegisterGameStates();
