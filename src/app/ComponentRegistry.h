// Registers every component type with the component factory under its type name, once at
// start-up before any level is read.
#pragma once

void RegisterComponents();
