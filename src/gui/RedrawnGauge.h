#pragma once
// A gauge whose bar is drawn anew at every value. Under GTK the bar's length is worked
// out when the control is given its size, and the toolkit's container passes a new
// size on only to a child whose size changed: a plain gauge keeps showing the value it
// had when it was last resized (a finished run drawn nearly empty until the window is
// restored). This one is made a pixel narrower after each change and then laid out
// again, so the bar follows the value.
#include <wx/gauge.h>

class RedrawnGauge : public wxGauge {
public:
    using wxGauge::wxGauge;
    void SetValue(int value) override;
    void SetRange(int range) override;

private:
    void DrawAnew();
    bool m_layoutPending = false;
};
