#pragma once

class QRegion;
class QWidget;

/// Sends the display server the requests queued for it, rather than when the window system next waits for an answer:
/// a copy that it makes of a window's picture then runs while the program goes on with its own work.
void sendQueuedDrawing();

/// Waits until the display server has read what the window last sent it, if any of that lies in `area` (in the
/// window's coordinates). Qt's X backing store waits so before it paints where the server may still be reading, and
/// asks only then; after this it need not, until the window sends the server more of its picture. Nothing off X.
void awaitDisplayReads(QWidget &window, const QRegion &area);

/// Sends the display server ahead what the window painted lately in `area` (in the window's coordinates), to the
/// copy of the picture that the server keeps for scrolling, which the window would otherwise send it when it next
/// scrolls there, and then wait for. Nothing off X.
void sendPaintedAhead(QWidget &window, const QRegion &area);
