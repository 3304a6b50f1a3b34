#pragma once

#include "engine/backend/Window.h"
#include "engine/core/Clock.h"
#include "game/high/High.h"
#include "game/low/Other.h"
