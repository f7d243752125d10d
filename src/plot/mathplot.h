// All classes of the plot widget layer in one include.
#pragma once

#include "plot/PlotMath.h"
#include "plot/mpFXY.h"
#include "plot/mpInfoLayer.h"
#include "plot/mpLayer.h"
#include "plot/mpPrintout.h"
#include "plot/mpScale.h"
#include "plot/mpWindow.h"
