#pragma once
// Placeholder until the main window lands.
#include <wx/wx.h>

class MyApp : public wxApp {
public:
    bool OnInit() override;
};
