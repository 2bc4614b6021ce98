#pragma once

namespace neatly {

// The three CPU shaders of wiping: the stroke that erases dirt from a mask, the sprite shown through its
// mask, and the shrink of a mask to the small counting image. Dirt lives in every channel of a mask texel
// (alpha included), so the stroke reads the sprite's own pixels and a mask the same way.
struct CleaningShaders {
  // Draws the source mask with dirt removed along "_WipeStart".."_WipeEnd" ("_WipeSize" wide, screen pixels,
  // "_WipeStrength" of the dirt), texels placed on screen through "_TexRect".
  static constexpr const char* WIPE = "Cleaning/Wipe";
  // Shows "_MainTex" only where "_MaskTex" still holds dirt.
  static constexpr const char* SPRITE_MASKED = "Cleaning/SpriteMasked";
  // Shrinks a mask into its target; red is above 0 exactly where some dirt remains in a cell.
  static constexpr const char* WIPE_DOWNSAMPLE = "Cleaning/WipeDownSample";

  // Registers the passes once; safe to call any number of times.
  static void Register();
};

}  // namespace neatly
