#pragma once

#include <QByteArrayView>
#include <QString>

/// The body text of a Word 97-2003 binary document. Throws DamagedDocument, also for an encrypted one.
QString docText(QByteArrayView bytes);
