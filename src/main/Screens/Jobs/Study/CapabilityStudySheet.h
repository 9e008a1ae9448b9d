#pragma once

#include "Design/Kit/View.h"
#include "Domain/JobCapability.h"

/// The study material of one capability: its explanation, flash cards and deep dive.
ui::View capabilityStudySheet(JobCapability capability, JobCapabilityStudy study, ui::Action close);
