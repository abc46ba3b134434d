// The tool's JSON output: one object per input line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/solver/analysis.h"

// An error echoes no more of its line than this many characters, then "...".
constexpr size_t ECHOED_CHARS = 32;

// A JSON string literal; what is not valid UTF-8 becomes U+FFFD (utf8.h).
std::string json_string(std::string_view text);

std::string report_json(const std::string& line, const position_report& r);
// The same, appended to `out` (no string of its own per field or per line).
void append_report_json(std::string& out, std::string_view line, const position_report& r);
// line_number counts from 1, every line of the input included.
std::string error_json(long line_number, std::string_view line, const std::string& error);
