/*
 * Holds the one global engine state, reset by assigning a fresh value.
 */
#include "engine_state.h"

namespace quillom {

EngineState engine;

void ResetEngineState() { engine = EngineState{}; }

}  // namespace quillom
