#pragma once

#include "Core/Record.h"

#include <QHashFunctions>

/// A posting of the public job market.
struct MarketJob {
    QString id, title, companyName;
    std::optional<QString> locationText, salaryRaw, descriptionPreview, canonicalUrl;
    std::optional<QString> followedJobId; ///< The tracked job that the user made from this posting.
    std::optional<QString> descriptionMd, jobType;

    bool operator==(const MarketJob &) const = default;
};
BOOST_DESCRIBE_STRUCT(MarketJob, (),
    (id, title, companyName, locationText, salaryRaw, descriptionPreview, canonicalUrl, followedJobId, descriptionMd,
        jobType))

/// One page of search results; `total` counts the matches of all pages.
struct MarketJobPage {
    qint64 total = 0, offset = 0;
    QList<MarketJob> items;

    bool operator==(const MarketJobPage &) const = default;
};
BOOST_DESCRIBE_STRUCT(MarketJobPage, (), (total, offset, items))

/// The values that the market's filters can take.
struct MarketJobFacets {
    struct Employer {
        QString employerGroup, name;

        bool operator==(const Employer &) const = default;
    };

    /// A role or a job type.
    struct Coded {
        QString id;

        bool operator==(const Coded &) const = default;
    };

    struct City {
        QString name;

        bool operator==(const City &) const = default;
    };

    QList<Employer> employers;
    QList<Coded> roles;
    QList<City> cities;
    QList<Coded> jobTypes;

    bool operator==(const MarketJobFacets &) const = default;
};
BOOST_DESCRIBE_STRUCT(MarketJobFacets::Employer, (), (employerGroup, name))
BOOST_DESCRIBE_STRUCT(MarketJobFacets::Coded, (), (id))
BOOST_DESCRIBE_STRUCT(MarketJobFacets::City, (), (name))
BOOST_DESCRIBE_STRUCT(MarketJobFacets, (), (employers, roles, cities, jobTypes))

/// The filters in force on the market. A filter without a value lets everything through.
struct MarketJobFilters {
    std::optional<QString> city, employerGroup, roleId, jobType;
    bool remoteOnly = false;

    int count() const;

    bool operator==(const MarketJobFilters &) const = default;
};

size_t qHash(const MarketJobFilters &filters, size_t seed = 0);
