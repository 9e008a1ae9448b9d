#pragma once

#include <string>
#include <vector>

namespace standin {

/// A bar chart as a PNG file, one bar for each value from 0 to 1.
std::string barChartPng(const std::vector<double> &values);

} // namespace standin
