// The dispersion plot and the place view of a listing line, as the front ends
// draw, show and write them. Both are made in output from the session's word
// table and prepared text; a front end reaches them through this header.
#pragma once

#include "output/DispersionPlot.h"
#include "output/ListingPlace.h"
#include "output/PlotLayout.h"
#include "output/PlotSvg.h"
