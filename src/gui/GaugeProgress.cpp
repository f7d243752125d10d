/*
 * Turns a run's reports into control changes: gauge and label are set here, while position and
 * time go to the RunStatusLine of the gauge's frame.
 */
#include "gui/GaugeProgress.h"

#include <algorithm>

#include "gui/RunStatusLine.h"
#include "gui/kelvo-app.h"

GaugeProgress::GaugeProgress(wxGauge* gauge, wxStaticText* label, const TestHooks* hooks)
    : m_gauge(gauge),
      m_label(label),
      m_hooks(hooks),
      m_place(std::make_unique<RunStatusLine>(wxDynamicCast(wxGetTopLevelParent(gauge), wxFrame))) {}

// Defined here, where RunStatusLine is complete, because unique_ptr must be able to delete it.
GaugeProgress::~GaugeProgress() = default;

// std::clamp needs ordered bounds, so a negative range counts as 0. With range 100, 130 gives 100
// and -5 gives 0.
int ClampToGauge(int value, int range) { return std::clamp(value, 0, std::max(range, 0)); }

void GaugeProgress::gauge(int value) {
    const int shown = ClampToGauge(value, m_gauge->GetRange());
    m_gauge->SetValue(shown);
    m_gauge->Update();
    if (m_hooks && m_hooks->afterGauge) m_hooks->afterGauge(shown);
}

void GaugeProgress::status(const std::string& text) {
    m_label->SetLabel(wxString::FromUTF8(text.c_str()));
    m_label->Update();
}

void GaugeProgress::error(const std::string& text) { ShowMessage(wxString::FromUTF8(text.c_str())); }

void GaugeProgress::temperature(double T, int step) { m_place->temperature(T, step); }

void GaugeProgress::treeNode(long long node, int points) { m_place->treeNode(node, points); }

void GaugeProgress::runStarted() { m_place->started(); }

void GaugeProgress::runEnded(bool completed) {
    m_place->ended();
    if (!completed) return;
    m_gauge->SetValue(m_gauge->GetRange());
}
