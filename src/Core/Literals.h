#pragma once

#include <QString>

#include <chrono>

// u"text"_s and 480ms are available everywhere.
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
