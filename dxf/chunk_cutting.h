#pragma once

#include <functional>
#include <vector>

#include "dxf/drawing_stretches.h"
#include "model/text_input.h"

/// Cuts the drawing `dxf` holds into the stretches a `StretchCutter` from its start cuts, on up to
/// `plan.cutters` threads at once (an ordered work), and gives them to `take` in file order, those of a
/// chunk at once, on whichever of those threads checks the chunk's cut. The file is split at every
/// multiple of `plan.chunkBytes`; each chunk after the first is cut from a guess at its first entity,
/// and the guess is kept when the cut before it, checked in file order, stops exactly there between
/// entities. Otherwise that cut goes on through the chunk, in its turn. Fails as that cutter fails, and
/// with what `take` throws.
void CutInChunks(TextInput& dxf, const StretchPlan& plan,
                 const std::function<void(std::vector<DrawingStretch>)>& take);
