#pragma once

#include "Design/Kit/View.h"

class JobsModel;

// The four tabs of a job's detail, each for the selected job.

/// The match score against the rubric, the description, the notes and related postings.
ui::View overviewSection(JobsModel *model);
/// The checklist that the service derives from the description.
ui::View capabilitiesSection(JobsModel *model);
/// The study guide, stored or streaming.
ui::View learningSection(JobsModel *model);
/// The library documents linked to the job, and its recordings.
ui::View linksSection(JobsModel *model);
