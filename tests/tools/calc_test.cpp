#include "tools/calc.h"

#include <gtest/gtest.h>
