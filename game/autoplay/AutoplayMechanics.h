#pragma once

#include <string>

#include "game/autoplay/AutoplayGesture.h"

namespace neatly {

class CleanableSurface;
class ContainableObject;
class Drawer;
class LevelObject;

// Gestures for the mechanics beyond targets, each read off the level as a player reads the screen. Each
// returns false with the reason in whyNot when it sees nothing to do now; none of them changes the level.
namespace AutoplayMechanics {

// Drops a containable object over the first of its valid containers that has room.
bool PutInContainer(ContainableObject& object, AutoplayGesture& gesture, std::string& whyNot);

// Puts an object on a free spot of an open drawer's floor, or first pulls the drawer (and the drawers it
// sits in) open.
bool PutInDrawer(LevelObject& object, Drawer& drawer, AutoplayGesture& gesture, std::string& whyNot);
// Pulls a shut drawer out by its handle, opening what it sits in first; false while it cannot be opened.
bool OpenDrawer(Drawer& drawer, AutoplayGesture& gesture, std::string& whyNot);
// Pushes an open drawer shut, closing first an open subdrawer that would stop it; false when it is shut.
bool CloseDrawer(Drawer& drawer, AutoplayGesture& gesture, std::string& whyNot);

// Picks up the surface's wiping object and rubs it over the surface in strokes.
bool WipeSurface(CleanableSurface& surface, AutoplayGesture& gesture, std::string& whyNot);

}  // namespace AutoplayMechanics

}  // namespace neatly
