#pragma once

// The simulated machine as one header.
#include "clock_tick.h"
#include "console.h"
#include "exchange.h"
#include "machine.h"
#include "number_syntax.h"
#include "translate.h"
