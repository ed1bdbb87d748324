#include "tools/calc.h"
