#pragma once

#include "engine/core/Tick.h"
