#pragma once
// Progress of a run in the main window: the gauge, the status label, and where the run
// is (temperature, tree node, time so far) in the status bar. The run goes on on a
// worker thread (RunWorker), which hands each report to the window's thread; there
// this sink moves the controls, and the event loop repaints them.
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <memory>

#include "engine/ProgressSink.h"
#include "gui/TestHooks.h"

class RunStatusLine;

class GaugeProgress : public pxc::ProgressSink {
public:
    GaugeProgress(wxGauge* gauge, wxStaticText* label, const TestHooks* hooks = nullptr);
    ~GaugeProgress() override;

    // A ladder may run past the user's Tmax, so values beyond the range are clamped.
    void gauge(int value) override;
    void status(const std::string& text) override;
    // Shown in a message box of the main window.
    void error(const std::string& text) override;
    void temperature(double T, int step) override;
    void treeNode(long long node, int points) override;

    // A run starts: the status bar counts its time.
    void runStarted();
    // A run ended: a completed one shows the gauge full.
    void runEnded(bool completed);

private:
    wxGauge* m_gauge;
    wxStaticText* m_label;
    const TestHooks* m_hooks;  // afterGauge is called after each gauge move
    std::unique_ptr<RunStatusLine> m_place;
};

// The gauge value within the range 0 ... range.
int ClampToGauge(int value, int range);
