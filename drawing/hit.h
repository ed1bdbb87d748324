// Which drawn object a point on the sheet falls on: what a click on the screen selects.
#pragma once

#include "drawing/display_list.h"

namespace qm::drawing {

// The distance from `p` to what the primitive paints: its line, the box of a text, a filled
// area (0 inside). Sheet millimetres.
double distanceTo(const Primitive& primitive, Point p);

// The reference of the object nearest to `p`, within `tolerance` millimetres; 0 when there is
// none. A hatch is a large area over other lines: a point inside it counts as `tolerance` away,
// so any line near enough is chosen before it. Of objects equally near, the one made last (drawn
// on top) wins.
int objectAt(const DisplayList& list, Point p, double tolerance);

} // namespace qm::drawing
