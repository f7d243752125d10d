#pragma once
// Opening the result window of an experiment: the cluster-size diagram for
// superparamagnetic results, the clustering tree (and its PDF report) for sequential
// results. The main window's result commands call these with the current experiment.
#include <string>

class wxFrame;

// Opens a new diagram window on the experiment.
void ShowSuperparamagneticResults(wxFrame* mainFrame, const std::string& experimentPath);

// Opens a new tree window on the experiment, then writes the experiment's PDF report
// beside it (the path up to its last "." followed by ".pdf").
void ShowSequentialResults(wxFrame* mainFrame, const std::string& experimentPath);
