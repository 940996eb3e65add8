// Ctrl+C in the terminal (SIGINT), a polite kill (SIGTERM) or the terminal closing (SIGHUP)
// closes the main window as its close box would, so the log gets its closing lines and
// every open box and dialog goes.
#pragma once

class QWidget;

namespace zelvar {

// From now on a stop signal is held until a window takes it (CloseOnStopSignals): called on
// the first line of main, so that a signal that comes while the program starts, before or
// after the log opens, still ends it with a whole log. A signal the program was started with
// ignored (nohup, a script's background job) stays ignored.
void HoldStopSignals();

// From now on a stop signal closes `window` from its event loop (also from the loop of a
// modal box or dialog that is open); one that was held is handled at once. Signals that come
// while one is being handled do nothing (closing a terminal sends two at once), until a third
// comes or one comes seconds after the first: the program is stuck then, and that one ends it
// the default way.
void CloseOnStopSignals(QWidget& window);

// Readable once a stop signal is held and no window has taken it: for a wait before the
// window is there. -1 when the signals are not held.
int HeldStopSignalDescriptor();

}  // namespace zelvar
