#pragma once

#include <QString>
#include <array>
#include <optional>

/// The stages of an application that the screens offer. Records carry the stage as text.
enum class JobStatus { tracking, preparing, applied, interviewing, offered, rejected };

inline constexpr std::array allJobStatuses{JobStatus::tracking, JobStatus::preparing, JobStatus::applied,
    JobStatus::interviewing, JobStatus::offered, JobStatus::rejected};

QString rawValue(JobStatus status);

/// The status with exactly this raw value.
std::optional<JobStatus> jobStatusFrom(QStringView text);
