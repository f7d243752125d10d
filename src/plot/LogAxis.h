// A base-10 logarithmic axis for positive values: the world coordinate of a value is
// its log10, so zooming, fitting and printing work on the plain linear mapping.
// Kept free of wxWidgets so that the mapping and the ticks are tested without drawing.
#pragma once

#include <string>
#include <vector>

namespace pxc {

// World coordinate of a value on the log axis; values <= 0 have none (NaN), so they
// are never drawn.
double logAxisCoordinate(double value);

struct LogTick {
    double coordinate;  // log10 of the value
    double value;
    bool major;         // a decade (1, 10, 100, ...); minor ticks at 2..9 times a decade
    std::string label;  // the value for a decade, empty for a minor tick
};

// Ticks whose coordinates lie between lo and hi (world coordinates, any order). Minor
// ticks only while the range spans few decades (hi - lo at most `minorDecades`); when it
// spans many, every n-th decade so that at most `maxMajor` are labelled. A range within
// one decade labels its values 2..9 instead, so a zoomed axis still has numbers.
std::vector<LogTick> logTicks(double lo, double hi, int maxMajor = 12, int minorDecades = 6);

}  // namespace pxc
