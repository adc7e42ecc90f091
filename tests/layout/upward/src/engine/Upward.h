// A file that breaks the include order on purpose: the include-order check
// must find it.
#pragma once
#include "engine/Own.h"
#include "platform/Below.h"
#include "output/Above.h"
