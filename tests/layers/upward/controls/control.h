#pragma once
#include "engine/screen/scrn_window.h"
