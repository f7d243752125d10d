#pragma once
// Progress of a run in the main window: the gauge and the status label. The run goes on
// on a worker thread (RunWorker), which hands each report to the window's thread; there
// this sink moves the controls, and the event loop repaints them.
#include <wx/gauge.h>
#include <wx/stattext.h>

#include "engine/ProgressSink.h"
#include "gui/TestHooks.h"

class GaugeProgress : public pxc::ProgressSink {
public:
    GaugeProgress(wxGauge* gauge, wxStaticText* label, const TestHooks* hooks = nullptr)
        : m_gauge(gauge), m_label(label), m_hooks(hooks) {}

    // A ladder may run past the user's Tmax, so values beyond the range are clamped.
    void gauge(int value) override;
    void status(const std::string& text) override;
    // Shown in a message box of the main window.
    void error(const std::string& text) override;

private:
    wxGauge* m_gauge;
    wxStaticText* m_label;
    const TestHooks* m_hooks;  // afterGauge is called after each gauge move
};

// The gauge value within the range 0 ... range.
int ClampToGauge(int value, int range);
