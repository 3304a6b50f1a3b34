#pragma once

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Tick.h"
