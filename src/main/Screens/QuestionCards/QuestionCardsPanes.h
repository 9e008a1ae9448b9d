#pragma once

#include "Design/Kit/View.h"
#include "Screens/QuestionCards/QuestionCardsModel.h"

// The pieces of the Q&A Cards tab, each a function of its model.

ui::View cardWorkspace(QuestionCardsModel *model);
ui::View filterBar(QuestionCardsModel *model);
ui::View collectionChipBar(QuestionCardsModel *model);
ui::View studyModeToggle(QuestionCardsModel *model);
ui::View dailyStudyBanner(QuestionCardsModel *model);

/// Whether the chosen item's answer is on show: always outside study mode.
ui::Flag answerShown(QuestionCardsModel *model);
ui::View revealAnswerButton(QuestionCardsModel *model);
/// In study mode, at the end of the heading of an answer.
ui::View hideAnswerButton(QuestionCardsModel *model);

/// Whether a detail pane of that size is too narrow for its title beside the title's tools.
ui::Flag isNarrowPane(ui::State<QSize> size);
/// A pane's title beside its tools and the button that closes the pane, or under them while `narrow`.
ui::View titleAndTools(QuestionCardsModel *model, ui::View title, ui::Views tools, ui::Flag narrow);

// The four detail panes. Each follows the item with the id that it was opened for.
ui::View questionCardPane(QuestionCardsModel *model, QuestionCard card);
ui::View savedAnswerPane(QuestionCardsModel *model, Answer answer);
ui::View flashCardPane(QuestionCardsModel *model, FlashCard card);
ui::View packQuestionPane(QuestionCardsModel *model, PackQuestion question);

/// The item of that id as it is now, or as it was when the pane opened once it has gone.
template <class T> std::function<T()> liveRecord(QuestionCardsModel *model, T opened, QString itemID)
{
    return [=] {
        if (const std::optional<StudyItem> item = model->list.current.value(); item && item->id == itemID) {
            if (const T *record = item->as<T>())
                return *record;
        }
        return opened;
    };
}

/// The frame of a detail pane: a centred column of at most `width`, padded `padding`.
ui::View paneColumn(ui::Views children, int width, int padding);
/// A card of the panes: padded, full width, with the shared card look.
ui::View paneCard(ui::View content, int padding, double radius);
/// A card of a heading over a Markdown text; absent while the text is empty.
ui::View textCard(ui::Text title, ui::Text body, ui::Paint titleColor = Theme::ink, ui::View accessory = {});
/// A multi-line editor for the practice answer.
ui::View practiceEditor(QuestionCardsModel *model, ui::Text name);

/// "Mark Mastered", or "Mastered" once it is.
ui::View markButton(QuestionCardsModel *model, std::function<bool()> mastered, ui::Action mark);
/// "Submit for AI Feedback", while there is a draft.
ui::View submitButton(QuestionCardsModel *model, ui::Action submit);

ui::View cardEditorSheet(QuestionCardsModel *model);
ui::View generateSetSheet(QuestionCardsModel *model);
