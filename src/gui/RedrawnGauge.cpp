#include "gui/RedrawnGauge.h"

void RedrawnGauge::SetValue(int value) {
    wxGauge::SetValue(value);
    DrawAnew();
}

void RedrawnGauge::SetRange(int range) {
    wxGauge::SetRange(range);
    DrawAnew();
}

void RedrawnGauge::DrawAnew() {
    // One narrowing at a time: the layout still to come draws the latest value.
    if (m_layoutPending || !IsShownOnScreen()) return;
    const wxSize size = GetSize();
    if (size.x < 2) return;
    SetSize(wxSize(size.x - 1, size.y));
    m_layoutPending = true;
    // Queued on the gauge itself, so it is dropped with the gauge. The parent's layout
    // gives the gauge its size back (the size it had, without a sizer).
    CallAfter([this, size] {
        m_layoutPending = false;
        if (GetContainingSizer()) GetParent()->Layout();
        else SetSize(size);
    });
}
