#pragma once
// --preview: one model file drawn with its textures from a camera that frames it,
// saved as a picture. For looking at a model while making it.

#include "options.h"

namespace autoplay {

// Draws options.preview with options.textures (the n-th for object n, the last for
// the objects after it) offscreen with OpenGL and writes options.previewShot.
// Throws the loaders' Exception, or UsageError when the picture cannot be written.
void Preview(const Options& options);

}  // namespace autoplay
