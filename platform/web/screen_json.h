// The screen's text record as the page receives it: JSON of the form
// {"texts":[{"text":"...","x":0,"y":66},...],"board":"..."}, texts in
// reading order at the top left of their cells in screen pixels, the
// board being the picture's description ("" when there is none).
//
// Pure: it builds natively too, for its tests.
#pragma once

#include <string>

namespace web {

std::string screen_json();

}  // namespace web
