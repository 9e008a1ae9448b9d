#pragma once

#include <QString>

/// The instructions with which a coding agent fills the user's work memory from the files of a project: the service's
/// address and a work-memory key, written into the text where the agent needs them. The same in every language.
QString codexMemoryPrompt(QString baseURL, const QString &key);
