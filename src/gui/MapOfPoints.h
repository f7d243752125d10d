#pragma once
// "Map of the points" in the result windows: the diagram window's map is coloured by
// the clusters of the temperature chosen there (and follows each new choice), the
// tree window's map by the leaves of the tree.
#include <string>

class KelvoDia1Frame;
class KelvoDia2Frame;
class KelvoMapFrame;

enum { ID_MAP_OF_POINTS = 1700 };

// Adds the command to the window's "&View" menu (a tree window gets that menu).
void ConnectMapOfPoints(KelvoDia1Frame& diagram);
void ConnectMapOfPoints(KelvoDia2Frame& tree);

// Computes the map of the experiment's matrix under a busy cursor and shows it in a new
// window. `runPoints`: the number of points of the run's records (a matrix with another
// number was changed since the run). When there can be no map, a message box says why
// and no window opens (null).
KelvoMapFrame* OpenMapOfPoints(const std::string& experimentPath, long runPoints);

// The map windows opened from a diagram window colour themselves by its temperature
// number `column` (-1: none chosen), or by the stable clusters while it shows them.
void ColourMapByTemperature(KelvoMapFrame& map, const KelvoDia1Frame& diagram, int column);
