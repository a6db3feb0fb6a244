/*
 * Builds a run state whose clockYear is read from the clock.
 */
#include "shell/run_state.h"

#include "calendar/calendar.h"

RunState::RunState() : clockYear(CurrentYear()) {}
