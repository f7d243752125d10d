#include "gui/GaugeProgress.h"

#include <algorithm>

#include "gui/kelvo-app.h"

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
