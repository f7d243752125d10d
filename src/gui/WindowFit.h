#pragma once
// Sizing a top-level window to its layout: a window manager then opens it whole on
// the screen and never lets it shrink below what its controls need.
#include <vector>

#include <wx/frame.h>
#include <wx/sizer.h>

// Gives `frame` the size its content needs (the sizer's minimum, widened to the
// toolbar's full row of tools so none is pushed out of it), tells the window manager
// that minimum through the size hints, and places the frame wholly on its display.
// Call it after the menu, toolbar and status bar exist: all three take room.
void FitFrameToLayout(wxFrame* frame, wxSizer* content);

// Lays out again the windows from `window`'s frame down to `window`'s parent after
// `window` asked for another size, growing the frame (and its minimum) when the
// content no longer fits.
void LayoutAgain(wxWindow* window);

// Makes the fields of `frame`'s status bar as wide as the longest text each shows
// (`widest`, one per field; the last field takes the rest of the bar) and widens the
// frame, within its display's free area, until every field's text is shown whole.
void FitStatusFields(wxFrame* frame, const std::vector<wxString>& widest);
