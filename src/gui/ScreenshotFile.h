#pragma once
// Saving the picture of a plot window to the file the user chose: the format from the
// file name, never over the window's experiment or its matrix, the file replaced whole
// or not at all, and a message box whenever nothing was saved.
#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>

class mpWindow;
class wxWindow;

// Image type of a screenshot from the path's extension, whatever its case: "jpeg" and
// "jpg" give JPEG, "png" PNG, anything else (no extension too) BMP.
wxBitmapType ScreenshotImageType(const wxString& path);

// Draws `plot` at `size` and writes it to `path`. False when nothing was written; the
// user has then been told why in a message box over `parent`.
bool SaveScreenshotFile(wxWindow* parent, mpWindow* plot, const wxString& path, const wxSize& size,
                        const std::string& experimentPath);
