/*
 * Builds gestures as plain data; the pointer moves only when the player carries them out.
 */
#include "game/autoplay/AutoplayGesture.h"

#include "game/drag/DragObjectBase.h"

namespace neatly {

AutoplayGesture AutoplayGesture::Carry(DragObjectBase& object, engine::Vector2 goal, std::string what,
                                       int frames) {
  AutoplayGesture gesture;
  gesture.what = std::move(what);
  gesture.press = object.SelectionPoint();
  gesture.grabs = &object;
  // True makes goal the object's position: goal (2, 1) with offsetPos (0, 0.5) sends the pointer
  // to (2, 1.5).
  gesture.path.push_back({goal, true, frames});
  return gesture;
}

AutoplayGesture AutoplayGesture::Tap(engine::Vector2 point, std::string what) {
  AutoplayGesture gesture;
  gesture.what = std::move(what);
  gesture.press = point;
  // The path stays empty, so the player goes straight from press to hold.
  return gesture;
}

}  // namespace neatly
