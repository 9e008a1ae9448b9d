#pragma once

#include "Platform/KeyringEngine.h"

/// A read of what the library keeps in the secret service, made with the service's own client library.
KeyringEngine::Outcome readFromSecretService(const QString &service, const QString &key);
