// The word lists as the front ends load, show and erase them: the stop words,
// the keywords file and the typed keywords and extra stop words. The
// procedures are the engine's; a front end reaches them through this header.
#pragma once

#include "engine/WordLists.h"
