// Ctrl+C in the terminal (SIGINT) or a polite kill (SIGTERM) closes the main window as its
// close box would, so the log gets its closing lines and every open box and dialog goes.
#pragma once

class QWidget;

namespace zelvar {

// From now on a stop signal closes `window` from its event loop (also from the loop of a
// modal box or dialog that is open). A second signal that arrives before the first has been
// handled, or after the window has gone, ends the program at once, the default way.
void CloseOnStopSignals(QWidget& window);

}  // namespace zelvar
