#pragma once

#include "dxf/drawing_stretches.h"
#include "dxf_to_txt/listing.h"
#include "model/text_input.h"

/// Lists the drawing `dxf` holds in `listing`, as reading it whole into `listing.entities()` would: it
/// is cut on `plan.cutters` threads, and the stretches are listed by `plan.threads` others and added to
/// `listing` in file order; where no thread can be had, the threads' work is done on this one. False
/// when it cannot, after every thread has ended: a failure on the way (of the drawing, of the listing's
/// files, or a stretch too long to hold), counted as a fast path given up (`FastPathsGivenUp`). The
/// listing is then incomplete and is to be abandoned; reading the drawing whole tells what failed, and
/// where. Anything else thrown (memory running out, a fault of the program) goes on as it would from
/// the reading whole.
bool ListInStretches(TextInput& dxf, Listing& listing, const StretchPlan& plan = {});
