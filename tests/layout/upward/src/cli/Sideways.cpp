// One front end reaching into the other: the include-order check must find it.
#include "cli/Own.h"
#include "shell/FrmMain.h"
