#pragma once

#include "Core/Phrase.h"
#include "Services/DesktopAPI/ChatModelCatalog.h"

/// What the model list is grouped by.
enum class PlexoraModelGrouping { tier, provider };
Phrase title(PlexoraModelGrouping grouping);

/// Turns the service's catalog into the short, grouped list of the model picker. Labels are in the current language.
namespace PlexoraModelCatalogHelper {

using Models = QList<DesktopChatModel>;
/// The id of the newest model of each series.
using SeriesLatest = QMap<QString, QString>;

struct ModelGroup {
    /// A provider key or a tier key.
    QString id;
    QString label;
    Models items;

    bool operator==(const ModelGroup &) const = default;
};

struct Versions {
    Models latest, older;
};

/// The provider in lower case, or "other" for one that has no group of its own.
QString providerKey(const DesktopChatModel &model);
/// "expert", "standard", "fast", "image" or "other".
QString tierKey(const DesktopChatModel &model);

QString providerLabel(const QString &key);
QString tierLabel(const QString &key);
/// The empty effort is the model's default. An unknown one is its own label.
QString effortLabel(const QString &effort);

/// The groups that have models, in their fixed order, each with its strongest tier first.
QList<ModelGroup> grouped(const Models &models, PlexoraModelGrouping grouping);

/// The key that a model shares with its other versions.
QString selectorSeries(const DesktopChatModel &model, const SeriesLatest &seriesLatest);
/// The newest model of each series and the rest, both in catalog order and without the automatic entry.
Versions partitionVersions(const Models &models, const SeriesLatest &seriesLatest);

/// Whether the model's name, id, provider or tier contains the query, whatever its case.
bool matches(const DesktopChatModel &model, const QString &query);

/// The catalog's automatic entry, or else the built-in one.
DesktopChatModel autoModel(const Models &models);
bool isAuto(const DesktopChatModel &model);
bool offersEffortChoice(const DesktopChatModel &model);

} // namespace PlexoraModelCatalogHelper
