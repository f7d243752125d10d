#pragma once
// Reading a rendered diagram back from its pixels: the marks (pure red), dark pixels
// (axes, ticks, labels), the blue of the suggestion's marker, and where the axes lie.
#include <algorithm>

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace diagram_pixels {

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty while right < left
    bool empty() const { return right < left; }
    void add(int x, int y) {
        if (empty()) {
            left = right = x;
            top = bottom = y;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

inline bool isMarkRed(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
}

inline bool isDark(const wxImage& image, int x, int y, int below = 100) {
    return image.GetRed(x, y) < below && image.GetGreen(x, y) < below && image.GetBlue(x, y) < below;
}

// The marker's blue, or text drawn in it (smoothed towards the white background).
inline bool isBlue(const wxImage& image, int x, int y) {
    return image.GetBlue(x, y) > image.GetRed(x, y) + 60 && image.GetBlue(x, y) > image.GetGreen(x, y) + 30;
}

// The pixels of the diagram's marks (pure red) in the image.
inline Box redPixels(const wxImage& image) {
    Box box;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (isMarkRed(image, x, y)) box.add(x, y);
    return box;
}

// Dark pixels in the rows [top, bottom] and the columns [left, right] of an image
// (right < 0: to the image's right edge).
inline int darkPixels(const wxImage& image, int top, int bottom, int left = 0, int right = -1) {
    if (right < 0) right = image.GetWidth() - 1;
    int count = 0;
    for (int y = std::max(0, top); y <= std::min(bottom, image.GetHeight() - 1); ++y)
        for (int x = std::max(0, left); x <= std::min(right, image.GetWidth() - 1); ++x)
            count += isDark(image, x, y) ? 1 : 0;
    return count;
}

inline bool anyDark(const wxImage& image, const wxRect& box) {
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
        for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
            if (isDark(image, x, y, 80)) return true;
    return false;
}

// The row of the longest run of dark pixels: where the x axis is drawn.
inline int axisRow(const wxImage& image) {
    int best = -1, bestCount = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        const int count = darkPixels(image, y, y);
        if (count > bestCount) {
            best = y;
            bestCount = count;
        }
    }
    return best;
}

// The pixel column of the y axis: the column with the most dark pixels, as the axis is
// the one dark line across the plot area's height.
inline int axisColumn(const wxImage& image) {
    int best = -1, most = -1;
    for (int x = 0; x < image.GetWidth(); ++x) {
        int dark = 0;
        for (int y = 0; y < image.GetHeight(); ++y) dark += isDark(image, x, y, 80) ? 1 : 0;
        if (dark > most) most = dark, best = x;
    }
    return best;
}

}  // namespace diagram_pixels
