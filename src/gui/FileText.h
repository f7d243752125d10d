#pragma once
// Texts read from files (paths, temperatures, node labels) are UTF-8 as a rule; a
// file written in an 8-bit encoding still shows, byte for byte, instead of vanishing.
#include <string>

#include <wx/string.h>

inline wxString fromFileText(const std::string& text) {
    wxString converted = wxString::FromUTF8(text);
    if (converted.empty() && !text.empty()) converted = wxString::From8BitData(text.c_str());
    return converted;
}
