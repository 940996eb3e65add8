// Text from outside (an argument, an environment variable, a path made from one) as a message
// shows it: enough to recognise it, not so much that it buries the message, or a box, under it.
#pragma once

#include <QString>

namespace zelvar {

// The first 40 characters and an ellipsis when it is longer.
QString QuotedForMessage(const QString& text);

// A path shown whole up to 240 characters; a longer one keeps its start and its end, where
// the file's own name is.
QString ShownPath(const QString& path);

}  // namespace zelvar
