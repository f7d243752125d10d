#pragma once
// The key to the clustering tree window: what its grey and blue boxes are and what the
// entries of a box (Size, T_ferro, T_cl, s_T) mean. Shown by Help -> Key to the tree,
// and in short in the window's status bar.
class wxFrame;

constexpr int ID_TREE_KEY = 1800;  // outside the tree window's own command ids

// The whole key, one paragraph per entry.
extern const char* const kTreeKeyText;
// The line for the status bar.
extern const char* const kTreeKeyShort;

// Adds the "&Help" menu with "Key to the tree" to the window's menu bar, and the short
// key to field 1 of its status bar.
void AddTreeKey(wxFrame* frame);
