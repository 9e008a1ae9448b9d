#pragma once

#include "Domain/ServiceFailure.h"

/// A file that a reader knows for what it is and will not read, such as one that a password protects. Its message
/// says why, so a caller that would otherwise only say that the file gave no text shows it instead.
class RefusedFile : public ServiceFailure {
public:
    using ServiceFailure::ServiceFailure;
};
