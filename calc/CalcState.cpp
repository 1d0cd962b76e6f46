#include "calc/CalcState.h"

namespace lumivar {

// The one state record of the program, zero-filled apart from the title.
TCalcState CalcState;

}  // namespace lumivar
