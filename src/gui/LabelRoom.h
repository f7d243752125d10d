#pragma once
// Room for labels inside a rectangle of the window: which pixels are already taken by
// marks or labels drawn before, so a new label goes only where it covers nothing.
// Kept as one flag per pixel, so placing many labels among many marks stays quick.
#include <vector>

#include <wx/gdicmn.h>

class LabelRoom {
public:
    explicit LabelRoom(const wxRect& area);

    // Marks the part of `box` inside the area as taken.
    void Take(const wxRect& box);
    // Whether `box` lies wholly inside the area and covers nothing taken.
    bool IsFree(const wxRect& box) const;

private:
    wxRect m_area;
    std::vector<bool> m_taken;  // row by row over the area
};
