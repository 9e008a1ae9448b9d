#pragma once

#include "Domain/Job.h"
#include "Screens/Shared/SheetModel.h"

#include <QProperty>

/// A tracked job while it is added or edited, which the service can fill from a posting's text or a screenshot.
class JobEditorModel : public SheetModel {
public:
    /// The quality at which a screenshot is sent.
    static constexpr int screenshotQuality = 80;
    static inline const QString defaultPriority = u"medium"_s;

    JobEditorModel(Workspace &app, std::function<void()> dismiss, std::optional<Job> initial,
        std::function<void(const Job &)> onSaved);

    const std::optional<Job> initial;

    QProperty<QString> title, company, url, location, salary;
    /// No field shows them: they keep the job's values unless a parse brings others.
    QProperty<std::optional<QString>> jobType, jobCode;
    QProperty<QString> status, priority;
    QProperty<QString> descriptionText, notes;
    /// The posting to parse.
    QProperty<QString> rawInput;
    /// A save or a parse is under way.
    QProperty<bool> busy{false};
    QProperty<Phrase> error;

    bool isNew() const { return !initial.has_value(); }
    bool canSave() const;
    bool canParseText() const;
    /// What a save sends.
    JobInput input() const;

    void save();
    void parseText();
    /// Asks for a screenshot, then parses it.
    void parseScreenshot();
    /// Takes each field that the parse filled, over what was typed.
    void applyParsed(const ParsedJob &parsed);

private:
    Task<> send();
    Task<> parse(QString content);
    Task<> pickScreenshot();
    Task<> parseJPEG(QByteArray jpeg);
    const QString &ownerID() const;

    const std::function<void(const Job &)> m_onSaved;
};
