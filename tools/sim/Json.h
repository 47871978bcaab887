#pragma once
// Just enough JSON output for the runner's report.
#include <string>

std::string JsonString(const std::string& s);
