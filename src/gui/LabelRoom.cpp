/*
 * Keeps a flag for each pixel of an area and tests boxes against the flags, so callers Take() what
 * they have drawn before asking IsFree().
 */
#include "gui/LabelRoom.h"

#include <algorithm>

LabelRoom::LabelRoom(const wxRect& area)
    : m_area(area), m_taken(static_cast<std::size_t>(std::max(0, area.width)) * std::max(0, area.height)) {}

void LabelRoom::Take(const wxRect& box) {
    const wxRect part = box.Intersect(m_area);
    if (part.IsEmpty()) return;
    // For an area at (10, 20) that is 100 wide, pixel (15, 22) has flag 2 * 100 + 5 = 205.
    for (int y = part.GetTop(); y <= part.GetBottom(); ++y)
        for (int x = part.GetLeft(); x <= part.GetRight(); ++x)
            m_taken[static_cast<std::size_t>(y - m_area.y) * m_area.width + (x - m_area.x)] = true;
}

bool LabelRoom::IsFree(const wxRect& box) const {
    // The loops below index without clipping, so a box reaching outside must be turned away first.
    if (box.IsEmpty() || !m_area.Contains(box)) return false;
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
        for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
            if (m_taken[static_cast<std::size_t>(y - m_area.y) * m_area.width + (x - m_area.x)]) return false;
    return true;
}
