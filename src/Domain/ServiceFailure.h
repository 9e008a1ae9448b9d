#pragma once

#include "Core/Failure.h"

/// A failure that is nothing but its message, ready to be shown.
class ServiceFailure : public Failure {
public:
    using Failure::Failure;
};
