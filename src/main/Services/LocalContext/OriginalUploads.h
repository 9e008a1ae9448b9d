#pragma once

#include "Core/Task.h"

#include <QStringList>

#include <functional>

class QuorvantaRepository;

/// Uploads each file as it is to the library's files, one after another, on behalf of `ownerID`. A file that cannot
/// be read, is empty or is refused is left out. `starting` is told the number of each file, from 1, before it is read.
/// Returns the paths that were uploaded.
Task<QStringList> uploadOriginalFiles(QuorvantaRepository repository, QStringList paths, QString ownerID,
    std::function<void(qsizetype number)> starting = {});
