// The tool's JSON output: one object per input line.
#pragma once

#include <string>

#include "tools/solver/analysis.h"

// A JSON string literal; bytes that are not valid UTF-8 become U+FFFD.
std::string json_string(const std::string& text);

std::string report_json(const std::string& line, const position_report& r);
std::string error_json(const std::string& line, const std::string& error);
