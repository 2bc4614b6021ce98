#pragma once

#include <string>
#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/fx/AnimationCurve.h"

namespace engine {

class FieldVisitor;

// What a clip does when its time runs past its length.
enum class WrapMode {
  Once,          // stop at the last pose
  Loop,          // start again from the beginning
  PingPong,      // run back to the start, then forwards again
  ClampForever,  // hold the last pose and keep playing
};

// The value a track drives on its object.
enum class AnimatedProperty {
  PositionX,  // local position
  PositionY,
  PositionZ,
  Scale,  // local scale x and y together
  ScaleX,
  ScaleY,
  Rotation,  // local z rotation in degrees
  Alpha,     // through the object's alpha target (canvas group, sprite or graphic colour)
  Active,    // the object's active flag: on at 0.5 and above, held between keys
};

// A named moment of a clip; listeners hear it when the play time passes it.
struct AnimationEvent {
  float time = 0.0f;
  std::string name;
  // time, name.
  void Reflect(FieldVisitor& v);
};

// One property of one object over time. path names a descendant of the animated object ("" for itself).
struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::PositionX;
  AnimationCurve curve;

  // path, property, keys.
  void Reflect(FieldVisitor& v);
  // The track's value at clip time t.
  float Sample(float t) const;
};

// A named set of tracks played together, e.g.
//   {"name": "pop", "wrapMode": "Once", "tracks": [{"path": "Word", "property": "scale",
//     "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1, "ease": "easeOutBack"}]}]}
struct AnimationClip {
  std::string name;
  WrapMode wrapMode = WrapMode::Once;
  // Seconds; 0 means up to the last key of any track.
  float length = 0.0f;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  // name, wrapMode, length, tracks, events.
  void Reflect(FieldVisitor& v);
  // The clip's length: length, or the last key time when it is 0.
  float duration() const;
  // Clip time shown at a play time (seconds since Play) under the wrap mode.
  float WrapTime(float playTime) const;
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::WrapMode> {
  static constexpr EnumEntry<engine::WrapMode> ENTRIES[] = {{engine::WrapMode::Once, "Once"},
                                                            {engine::WrapMode::Loop, "Loop"},
                                                            {engine::WrapMode::PingPong, "PingPong"},
                                                            {engine::WrapMode::ClampForever, "ClampForever"}};
};

template <>
struct engine::EnumTraits<engine::AnimatedProperty> {
  static constexpr EnumEntry<engine::AnimatedProperty> ENTRIES[] = {
      {engine::AnimatedProperty::PositionX, "position.x"},
      {engine::AnimatedProperty::PositionY, "position.y"},
      {engine::AnimatedProperty::PositionZ, "position.z"},
      {engine::AnimatedProperty::Scale, "scale"},
      {engine::AnimatedProperty::ScaleX, "scale.x"},
      {engine::AnimatedProperty::ScaleY, "scale.y"},
      {engine::AnimatedProperty::Rotation, "rotation"},
      {engine::AnimatedProperty::Alpha, "alpha"},
      {engine::AnimatedProperty::Active, "active"}};
};
