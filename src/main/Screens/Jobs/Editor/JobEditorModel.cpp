/*
 * Holds the fields of the job form as properties, fills them from a job or a parse, and turns them
 * back into the input of a save. Each public action checks its guard and then starts a coroutine
 * with `runToTheEnd`. The coroutines that call the service hold `busy` through a BusyScope, and
 * the guards read that flag. Failures of these calls end up in `error` by way of `reportingTo`.
 */
#include "Screens/Jobs/Editor/JobEditorModel.h"

#include "Core/Activity.h"
#include "Core/Failure.h"
#include "Core/TextRules.h"
#include "Core/Worker.h"
#include "Platform/FileDialogs.h"
#include "Platform/Files.h"
#include "Services/Documents/ImageFile.h"
#include "Session/Workspace.h"

namespace {

// Tests the text without trimming it: a field holding one space is sent as that space, and only a
// wholly empty one becomes null.
std::optional<QString> unlessEmptyAsTyped(const QString &typed)
{
    return typed.isEmpty() ? std::nullopt : std::optional(typed);
}

/// Takes a parsed value over the field's only when there is one.
void take(QProperty<QString> &field, const std::optional<QString> &parsed)
{
    if (parsed && !parsed->isEmpty())
        field = *parsed;
}

// The same rule for fields that can be absent: a parse can set or replace them but cannot clear
// them.
void take(QProperty<std::optional<QString>> &field, const std::optional<QString> &parsed)
{
    if (parsed && !parsed->isEmpty())
        field = parsed;
}

// Decodes and encodes again, so a PNG or HEIC file leaves as JPEG too. A Failure at any step gives
// an empty array, which `pickScreenshot` takes as unreadable. It runs on a worker and so touches
// no property of the model.
QByteArray screenshotAt(const QString &path)
{
    try {
        return encodeJPEG(decodeImage(readFile(path)), JobEditorModel::screenshotQuality);
    } catch (const Failure &) {
        return {};
    }
}

Phrase unreadableScreenshot()
{
    return text("无法读取所选截图，请尝试 PNG 或 JPEG 格式的图片。",
        "Could not read the selected image. Please choose a PNG or JPEG file.");
}

} // namespace

JobEditorModel::JobEditorModel(
    Workspace &app, std::function<void()> dismiss, std::optional<Job> initial, std::function<void(const Job &)> onSaved)
    : SheetModel(app, std::move(dismiss)), initial(std::move(initial)), m_onSaved(std::move(onSaved))
{
    // `this->` matters: the parameter of the same name has been moved from by now. A new job
    // starts with the status "tracking" and the default priority.
    const Job job = this->initial.value_or(Job{.status = u"tracking"_s, .priority = defaultPriority});
    title = job.title;
    company = job.company;
    url = job.url;
    location = job.location.value_or(QString());
    salary = job.salary.value_or(QString());
    jobType = job.jobType;
    jobCode = job.jobCode;
    status = job.status;
    priority = job.priority;
    descriptionText = job.description.value_or(QString());
    notes = job.notes.value_or(QString());
}

bool JobEditorModel::canSave() const
{
    return !busy.value() && !trimmedSpaces(title.value()).isEmpty() && !trimmedSpaces(company.value()).isEmpty();
}

bool JobEditorModel::canParseText() const
{
    return !busy.value() && !isBlank(rawInput.value());
}

// `strategy` has no field in the form, so the edited job's own value is carried through.
JobInput JobEditorModel::input() const
{
    return {
        .title = trimmed(title.value()),
        .company = trimmed(company.value()),
        .url = trimmed(url.value()),
        .location = unlessEmptyAsTyped(location),
        .description = unlessEmptyAsTyped(descriptionText),
        .salary = unlessEmptyAsTyped(salary),
        .jobType = jobType,
        .jobCode = jobCode,
        .status = status,
        .strategy = initial ? initial->strategy : std::nullopt,
        .priority = priority,
        .notes = unlessEmptyAsTyped(notes),
    };
}

const QString &JobEditorModel::ownerID() const
{
    return user->userID;
}

void JobEditorModel::save()
{
    if (canSave())
        runToTheEnd(reportingTo(error, send()));
}

Task<> JobEditorModel::send()
{
    const BusyScope scope(busy);
    const std::optional<QString> id = initial ? std::optional(initial->id) : std::nullopt;
    const Job saved = co_await app.api.repository.saveJob(input(), id, ownerID());
    // Reached only when the save succeeded. After a failure the sheet stays open with what was
    // typed.
    m_onSaved(saved);
    dismiss();
}

void JobEditorModel::parseText()
{
    if (canParseText())
        runToTheEnd(reportingTo(error, parse(rawInput)));
}

// Takes the text by value, so typing in the field during the request does not change what is
// parsed.
Task<> JobEditorModel::parse(QString content)
{
    const BusyScope scope(busy);
    applyParsed(co_await app.api.repository.parseJob(content, ownerID()));
}

void JobEditorModel::parseScreenshot()
{
    if (!busy)
        runToTheEnd(pickScreenshot());
}

Task<> JobEditorModel::pickScreenshot()
{
    const QStringList paths = co_await fileDialogs().chooseFiles({
        .confirmLabel = text("选择招聘截图", "Choose Screenshot")(),
        .extensions = {"png", "jpg", "jpeg", "heic"},
    });
    // A cancelled dialog is no error.
    if (paths.isEmpty())
        co_return;
    const QByteArray jpeg = co_await onWorker([path = paths.first()] { return screenshotAt(path); });
    if (jpeg.isEmpty()) {
        error = unreadableScreenshot();
        co_return;
    }
    co_await reportingTo(error, parseJPEG(jpeg));
}

Task<> JobEditorModel::parseJPEG(QByteArray jpeg)
{
    const BusyScope scope(busy);
    applyParsed(co_await app.api.repository.parseJobImage(jpeg, ownerID()));
}

// Status, priority and notes stay as they are.
void JobEditorModel::applyParsed(const ParsedJob &parsed)
{
    take(title, parsed.title);
    take(company, parsed.company);
    take(url, parsed.url);
    take(location, parsed.location);
    take(salary, parsed.salary);
    take(jobType, parsed.jobType);
    take(jobCode, parsed.jobCode);
    take(descriptionText, parsed.description);
}
