#pragma once
// What tells result windows apart: each names its experiment's file in its status bar,
// and a new one opens offset from the windows already open, not on top of the last.
#include <string>

class wxFrame;

// "Experiment: NAME" (the file name of `experimentPath`) in `field` of the window's
// status bar; a window without one gets a status bar of one field.
void ShowExperimentName(wxFrame* window, const std::string& experimentPath, int field = 0);
// The text ShowExperimentName shows.
std::string ExperimentNameText(const std::string& experimentPath);

// Moves a window about to be shown down and right of the last shown window of its
// kind, past any window at the same place, within the display's free area.
void CascadeWindow(wxFrame* window);
