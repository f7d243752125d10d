#include "gui/ResultWindowPlace.h"

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/statusbr.h>

#include <typeinfo>

#include "gui/FileText.h"

namespace {

constexpr int kCascadeStep = 32;  // about a title bar's height

bool PlaceTaken(const wxFrame* window, const wxPoint& place) {
    for (const wxWindow* other : wxTopLevelWindows)
        if (other != window && other->IsShown() && other->GetPosition() == place) return true;
    return false;
}

}  // namespace

std::string ExperimentNameText(const std::string& experimentPath) {
    const std::size_t slash = experimentPath.find_last_of('/');
    return "Experiment: " + (slash == std::string::npos ? experimentPath : experimentPath.substr(slash + 1));
}

void ShowExperimentName(wxFrame* window, const std::string& experimentPath, int field) {
    if (!window->GetStatusBar()) window->CreateStatusBar(1);
    if (field >= window->GetStatusBar()->GetFieldsCount()) return;
    window->SetStatusText(fromFileText(ExperimentNameText(experimentPath)), field);
}

void CascadeWindow(wxFrame* window) {
    // The window of the same kind opened last; the first of a kind is placed by the
    // window manager as usual.
    const wxWindow* last = nullptr;
    for (const wxWindow* other : wxTopLevelWindows)
        if (other != window && other->IsShown() && typeid(*other) == typeid(*window)) last = other;
    if (!last) return;
    const int index = wxDisplay::GetFromWindow(last);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    wxPoint place = last->GetPosition() + wxPoint(kCascadeStep, kCascadeStep);
    const wxSize size = window->GetSize();
    // Down and right past every window already there; back to the top left corner of
    // the free area where the window would leave it. A crowded screen ends the search.
    for (int step = 0; step < 100; ++step) {
        if (place.x + size.x > area.GetRight() || place.y + size.y > area.GetBottom()) place = area.GetTopLeft();
        if (!PlaceTaken(window, place)) break;
        place += wxPoint(kCascadeStep, kCascadeStep);
    }
    window->Move(place);
}
