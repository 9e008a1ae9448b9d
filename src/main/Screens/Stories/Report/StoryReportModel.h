/*
 * Holds the state of the report sheet, which binds its picker, editor, banner and buttons to these
 * properties and sends through submit().
 */
#pragma once

#include "Core/TaskSlot.h"
#include "Domain/Story.h"
#include "Screens/Shared/SheetModel.h"

#include <QProperty>

class StoryReportModel : public SheetModel {
public:
    /* Inclusive, and measured by characterCount() on the details: 800 can be submitted, 801
       cannot. */
    static constexpr qsizetype longestDetails = 800;
    static const QStringList reasons;

    StoryReportModel(
        Workspace &app, std::function<void()> dismiss, InterviewStory story, std::function<void()> onSubmitted);

    const InterviewStory story;
    QProperty<QString> reason{u"privacy"_s};
    QProperty<QString> details;
    QProperty<bool> busy{false};
    QProperty<Phrase> error;

    qsizetype detailsLength() const;
    bool canSubmit() const;
    void submit();

private:
    Task<> send();

    const std::function<void()> m_onSubmitted;
};
