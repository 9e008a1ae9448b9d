#pragma once

#include "Core/Task.h"

#include <QImage>
#include <QUrl>

/// Fetches a picture over HTTPS, without the user's token, and gives the square in its middle with at most `side`
/// pixels a side. Throws a Failure.
Task<QImage> downloadThumbnail(QUrl url, int side);
