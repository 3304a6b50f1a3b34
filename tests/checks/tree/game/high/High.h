#pragma once

#include "game/low/Low.h"
#include "game/rules/Rule.h"
