// A display server that goes away while the window is open (killed, or the connection
// dropped).
#pragma once

namespace graph {

// From now on a lost connection to the X display ends the program cleanly, instead of Xlib's
// own report and exit in the middle of the window's teardown: forgetWindow runs first (the
// window then makes no more calls to the dead connection), a clear message naming the display
// goes to standard error, and the program ends through the console's way out (the terminal
// restored) with exit code 1.
void EndProgramWhenDisplayIsLost(void (*forgetWindow)());

}  // namespace graph
