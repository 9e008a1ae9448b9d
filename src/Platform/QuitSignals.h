#pragma once

/// Makes SIGTERM, SIGINT and SIGHUP end the event loop as Quit does. It needs the QApplication.
void quitOnSignals();
