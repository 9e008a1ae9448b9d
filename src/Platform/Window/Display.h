#pragma once

/// Sends the display server the requests queued for it, rather than when the window system next waits for an answer:
/// a copy that it makes of a window's picture then runs while the program goes on with its own work.
void sendQueuedDrawing();
