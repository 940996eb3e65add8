// Ctrl+C in the terminal (SIGINT), a polite kill (SIGTERM) or the terminal closing (SIGHUP)
// closes the main window as its close box would, so the log gets its closing lines and
// every open box and dialog goes.
#pragma once

class QWidget;

namespace zelvar {

// From now on a stop signal is held until a window takes it (CloseOnStopSignals): called
// first thing, so that a signal that comes while the program starts, before or after the
// log opens, still ends it with a whole log.
void HoldStopSignals();

// From now on a stop signal closes `window` from its event loop (also from the loop of a
// modal box or dialog that is open); one that was held is handled at once. A second signal
// that arrives before the first has been handled, or after the window has gone, ends the
// program at once, the default way.
void CloseOnStopSignals(QWidget& window);

}  // namespace zelvar
