// One front end reaching into the other: the include-order check must find it.
#include "cli/Own.h"
#include "shell/FrmMain.h"
// A front end going past the run layer.
#include "engine/Engine.h"
#include "platform/Fine.h"
#include "run/Fine.h"
