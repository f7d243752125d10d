#include "gui/kelvo-app.h"

bool MyApp::OnInit() {
    if (!wxApp::OnInit()) return false;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "PXC-Clustering Tool ");
    frame->Show();
    return true;
}
