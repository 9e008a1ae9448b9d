#pragma once

#include "Design/Color.h"

#include <QString>

/// The application's one palette: warm neutrals, with saturated colours kept for danger, success and status.
namespace QuorvantaTheme {

using ui::Color;

inline constexpr Color background = Color::dynamic(0xFAF9F5, 0x141413);
inline constexpr Color sidebar = Color::dynamic(0xF0EEE6, 0x111110);
inline constexpr Color listPane = Color::dynamic(0xF5F3EC, 0x161514);
inline constexpr Color surface = Color::dynamic(0xFFFFFF, 0x1E1D1B);
inline constexpr Color subtle = Color::dynamic(0xF0EEE6, 0x282724);
inline constexpr Color selectedNav = Color::dynamic(0xE5E2D8, 0x292825);
inline constexpr Color ink = Color::dynamic(0x141413, 0xFAF9F5);
inline constexpr Color accent = ink;
inline constexpr Color accentInk = ink;
inline constexpr Color accentButton = ink;
inline constexpr Color primaryButtonInk = Color::dynamic(0xFAF9F5, 0x141413);
inline constexpr Color accentSoft = Color::dynamic(0xF0EEE6, 0x2C2B28);
inline constexpr Color brandBadgeSurface = Color::dynamic(0xFAEEE6, 0x2E221C);
inline constexpr Color muted = Color::dynamic(0x5E5D59, 0xA6A49C);
inline constexpr Color danger = Color::dynamic(0xB91C1C, 0xF87171);
inline constexpr Color dangerFill = Color::dynamic(0xB91C1C, 0xDC2626);
inline constexpr Color success = Color::dynamic(0x047857, 0x34D399);
inline constexpr Color warning = Color::dynamic(0xB45309, 0xFBBF24);

inline constexpr Color border{qRgba(20, 20, 19, 23), qRgba(235, 230, 219, 36)};
inline constexpr Color borderStrong{qRgba(20, 20, 19, 61), qRgba(245, 242, 235, 71)};
inline constexpr Color cardShadow{qRgba(20, 20, 19, 13), qRgba(0, 0, 0, 82)};

inline constexpr Color brandSky = Color::fixed(0xE69473);
inline constexpr Color brandAzure = Color::fixed(0xD97757);
inline constexpr Color brandDeep = Color::fixed(0xBD5B3A);

inline constexpr Color clear{};
inline constexpr Color white = Color::fixed(0xFFFFFF);
inline constexpr Color black = Color::fixed(0x000000);

inline constexpr Color focusRing = brandAzure;
inline constexpr Color textSelection{qRgba(217, 119, 87, 72), qRgba(217, 119, 87, 110)};
inline constexpr Color placeholder{qRgba(94, 93, 89, 175), qRgba(166, 164, 156, 170)};
/// Under popovers and sheets, which float higher than cards.
inline constexpr Color floatingShadow{qRgba(20, 20, 19, 40), qRgba(0, 0, 0, 140)};
/// Dims a window behind its sheet.
inline constexpr Color scrim{qRgba(20, 20, 19, 70), qRgba(0, 0, 0, 135)};

/// The type scale, in points: `.font(Theme::Type::body, Weight::Medium)`. Use a step rather than a bare number.
namespace Type {
inline constexpr double micro = 9.5;     ///< Badges and counts inside small controls.
inline constexpr double tiny = 10.5;     ///< Keycaps, fine print under a caption.
inline constexpr double caption = 11;    ///< Labels of fields and groups, tags.
inline constexpr double footnote = 11.5; ///< A card's meta line, a row's second line.
inline constexpr double small = 12;      ///< Secondary text, compact buttons and menus.
inline constexpr double callout = 12.5;  ///< Status and hint lines, a card's preview.
inline constexpr double body = 13;       ///< Reading text, controls, list rows.
inline constexpr double emphasis = 13.5; ///< A row's or a card's title.
inline constexpr double headline = 14;   ///< The title of a section, a sheet or a large card.
inline constexpr double reading = 14.5;  ///< Messages and transcripts, which are read at length.
inline constexpr double title3 = 16;     ///< A pane's title.
inline constexpr double title2 = 18;     ///< A detail's, a sheet's or a dialog's title.
inline constexpr double page = 20;       ///< A page's title in its header.
inline constexpr double title1 = 24;     ///< The title of an empty page or a greeting.
inline constexpr double display = 30;    ///< A figure that stands for the page.

/// The room added between the lines of a text, in points: `.lineSpacing(Theme::Type::paragraphLines)`.
inline constexpr double compactLines = 2;       ///< A title or a note of a line or two, a choice's detail.
inline constexpr double explanationLines = 2.5; ///< What a control of the live sidebar does.
inline constexpr double paragraphLines = 3;     ///< A paragraph under a title: a subtitle, a summary, a dialog's words.
inline constexpr double partialSpeechLines = 3.5; ///< Words still being recognised in the transcript.
inline constexpr double readingLines = 4;         ///< Text read at length: messages, what was said, a welcome's words.
inline constexpr double promptLines = 5;          ///< The teleprompter's instructions, read from afar.
/// The sizes that the teleprompter's text may be set to, and the least that a question is shown at.
inline constexpr double smallestPrompt = 14;
inline constexpr double largestPrompt = 60;
inline constexpr double smallestPromptQuestion = 14;

/// Symbols, which are sized like text: `icon("xmark", Theme::Type::caption)`. These are the sizes that no step of the
/// scale gives, each of one kind of symbol.
inline constexpr double tagCross = 8.5;         ///< The cross that takes a tag off a recording.
inline constexpr double chipCross = 9;          ///< The cross of a chosen filter chip.
inline constexpr double choiceChevrons = 9;     ///< A settings row's up and down marks.
inline constexpr double noteMark = 10;          ///< The symbol before a small note: a hint's, a failed load's.
inline constexpr double disclosureChevron = 10; ///< The chevron that opens or follows a row.
inline constexpr double folderCross = 10;       ///< The cross that takes a folder off the desktop files.
inline constexpr double settingsGlyph = 15;     ///< The sidebar's settings.
inline constexpr double tick = 15;              ///< A question's choice in an import.
inline constexpr double featureSymbol = 15;     ///< A feature of the desktop files' first steps.
inline constexpr double permissionWarning = 17; ///< A folder that the program may not read.
inline constexpr double sendSymbol = 26;        ///< A mock interview's send.
inline constexpr double doneSeal = 48;          ///< The end of a daily study.
/// How much smaller than its tile a symbol drawn in one is.
inline constexpr double symbolInset = 1;
/// An answer in the chat, and what the user writes to the AI.
inline constexpr double answer = 15;
inline constexpr double composer = 15;
/// The sign-in picture's title, in a roomy panel and otherwise.
inline constexpr double heroTitle = 38;
inline constexpr double narrowHeroTitle = 30;
} // namespace Type

/// Corner radii, from the smallest: `.background(Theme::surface, Theme::Radius::card)`. A capsule is `ui::capsule`.
namespace Radius {
inline constexpr double hairline = 3;  ///< A bar, a caret, a bit of highlight.
inline constexpr double tag = 4;       ///< A tag or a keycap.
inline constexpr double small = 6;     ///< A chip, a compact button, a thumbnail.
inline constexpr double control = 8;   ///< Buttons, fields, menu rows, small cards.
inline constexpr double medium = 10;   ///< Banners, popovers' rows, grouped fields.
inline constexpr double card = 12;     ///< Cards and panes.
inline constexpr double large = 16;    ///< Large cards.
inline constexpr double sheet = 16;    ///< Sheets and dialogs.
inline constexpr double floating = 22; ///< The composer, which floats over the chat.
} // namespace Radius

/// Margins and gaps, from the smallest: `.padding(Theme::Space::card)`, `.padding(Theme::Space::page, 0)`. Use a step
/// rather than a bare number; a zero stays a zero.
namespace Space {
inline constexpr int hairline = 1;  ///< An optical nudge: a symbol onto the baseline of its words.
inline constexpr int nudge = 2;     ///< Between a title and its second line, around a hairline bar.
inline constexpr int tight = 4;     ///< The height around a chip's or a tag's words.
inline constexpr int snug = 6;      ///< Around an editor's text inside its box, a compact control.
inline constexpr int small = 8;     ///< The usual gap; around a small control's words.
inline constexpr int control = 10;  ///< Inside a row, a menu entry or a control.
inline constexpr int medium = 12;   ///< Inside a small card or a grouped field.
inline constexpr int card = 14;     ///< Inside a card or a banner.
inline constexpr int large = 16;    ///< Inside a large card, around an empty list's words.
inline constexpr int pane = 18;     ///< A pane's side margins, a bar's sides.
inline constexpr int section = 20;  ///< Around a detail's sections, a list's cards.
inline constexpr int sheet = 22;    ///< A sheet's margins.
inline constexpr int page = 24;     ///< A page's side margins, under its header.
inline constexpr int roomy = 26;    ///< Between the parts of a welcome or a sign-in form.
inline constexpr int wide = 28;     ///< A reading column's sides.
inline constexpr int wider = 32;    ///< Around an empty page's content.
inline constexpr int spacious = 36; ///< Under the last message of a transcript.
inline constexpr int vast = 40;     ///< Around a lone spinner or an empty state in a large pane.
inline constexpr int huge = 44;     ///< Above the shortcuts of a new tab.
inline constexpr int immense = 48;  ///< Above the welcome of the desktop files.

/// The sides of an action under an answer.
inline constexpr int answerAction = 7;
/// Under the newest line of the live transcript, clear of the composer.
inline constexpr int transcriptEnd = 42;
/// Above and below the spinner that stands in for a list's first page.
inline constexpr int loadingRoom = 80;
} // namespace Space

/// Widths and heights that are not spacings, each a step of its own set: `.columnWidth = Theme::Size::column`,
/// `sheetFrame({.width = Theme::Size::Sheet::form})`.
namespace Size {
/// A list's column while its detail stands beside it.
inline constexpr int denseColumn = 268;  ///< The library's denser tabs and the resumes.
inline constexpr int mediumColumn = 286; ///< The desktop files.
inline constexpr int column = 312;       ///< The usual one.
inline constexpr int wideColumn = 344;   ///< The jobs.
/// The cards of a list on its grid, narrowest and widest: `Columns{.minWidth = Theme::Size::card}`.
inline constexpr int denseCard = 270;
inline constexpr int card = 290;
inline constexpr int readerCard = 300;
inline constexpr int wideCard = 320;
inline constexpr int denseCardMost = 420;
inline constexpr int cardMost = 440;
inline constexpr int wideCardMost = 460;

/// The widest a search field grows beside the rest of its row.
inline constexpr int narrowSearch = 280;  ///< Beside the jobs' filter chips.
inline constexpr int search = 320;        ///< The usual one.
inline constexpr int wideSearch = 360;    ///< A search through long texts: the Q&A cards, the recordings.
inline constexpr int searchFilters = 310; ///< The filter menus beside a search: the stories'.
/// A picker of names, a resume or a job, in a row.
inline constexpr int picker = 260;
/// A small popover or dialog of a few controls: a rename, the speakers' roles, the teleprompter's colours, About.
inline constexpr int smallPanel = 280;
/// A popover of a short list and a field: a recording's tags.
inline constexpr int narrowPanel = 240;

/// The sign-in.
inline constexpr int signInForm = 380;    ///< The form's column.
inline constexpr int signInWelcome = 320; ///< The words under the welcome's title.
inline constexpr int signInPromise = 360; ///< The promise beside the form.

/// The widest that words centred in a pane run.
inline constexpr int emptyState = 380;     ///< An empty state's words under its title.
inline constexpr int paneMessage = 420;    ///< A failure, or what a drop will do, in the middle of a pane.
inline constexpr int wideEmptyState = 440; ///< An empty canvas's words under its title: the live transcript's.
/// A card alone in the middle of a pane: an audio file's player.
inline constexpr int loneCard = 440;

/// Reading columns: the widest that a pane's content grows, centred in it.
inline constexpr int welcomeColumn = 560;    ///< A welcome: the new tab's, the words of the desktop files'.
inline constexpr int transcriptColumn = 740; ///< The live transcript.
inline constexpr int readingBanners = 740;   ///< The banners over the chat, a little inside its column.
inline constexpr int readingColumn = 760;    ///< The chat's messages, a story.
inline constexpr int detailColumn = 780;     ///< An answer's detail beside its list.
inline constexpr int documentColumn = 780;   ///< A rendered document.
inline constexpr int pageColumn = 960;       ///< A page of wide content: the offers, the career goal.

/// A control as wide as its longest words, where it stands in a row.
inline constexpr int statusPicker = 118;      ///< A job's status, over its detail.
inline constexpr int offerStatusPicker = 110; ///< An offer's status, beside its city.
inline constexpr int currencyPicker = 90;     ///< An offer's currency.
inline constexpr int countryPicker = 84;      ///< The country of a payout.
inline constexpr int cityMenu = 112;          ///< The market's filter by city.
inline constexpr int companyMenu = 118;       ///< The market's filter by company.
inline constexpr int seekBar = 120;           ///< The least that a player's seek bar shrinks to.
inline constexpr int pageCounter = 44;        ///< The viewer's "3 / 12".
inline constexpr int zoomFigure = 38;         ///< The viewer's "100%".
inline constexpr int stepperLabel = 86;       ///< The words before an access key's days.
inline constexpr int shortStepperLabel = 68;  ///< The words before an access key's daily uses.
/// The least width of a popover menu under its button.
inline constexpr int menu = 200;       ///< The library's other ways to add.
inline constexpr int folderMenu = 210; ///< What to do with the folders that the program may read.
/// A column that holds an icon, a little wider than the icon, so that the words after it line up.
inline constexpr int sidebarIcon = 20; ///< The sidebar's, of 16.
inline constexpr int tabIcon = 18;     ///< A new tab's choices, of 12.5.
inline constexpr int chevrons = 14;    ///< A settings row's up and down marks, of 9.

/// A rule drawn as a rectangle of its own.
inline constexpr int hairline = 1;

/// Buttons of a symbol alone, each size one kind of button wherever it stands.
inline constexpr int iconButton = 28;         ///< A bar's: hide the sidebar, settings, the panel's, a document's more.
inline constexpr int smallIconButton = 26;    ///< The right panel's new tab, a recent file's more.
inline constexpr int inlineIconButton = 24;   ///< Beside words: a chat's rename, a document's children.
inline constexpr int folderHeaderButton = 22; ///< The desktop files' column header.
inline constexpr int tinyIconButton = 20;     ///< The sidebar's search of chats, a folder's removal.
inline constexpr int tabClose = 16;           ///< The cross on a tab.
inline constexpr int fieldButton = 32; ///< Beside a message field: the chat's plus, the live question's send and stop.
inline constexpr int sendButton = 34;  ///< The chat composer's send and stop.
inline constexpr int ratingStar = 28;  ///< A star of a story's rating.
inline constexpr int signInChip = 30;  ///< The sign-in's language and appearance, over the form.
/// The square drawn in a stop button.
inline constexpr int liveStopMark = 10;
inline constexpr int chatStopMark = 11;

/// Bars across a pane, by height.
inline constexpr int liveBar = 50;   ///< The live screen's mode bar and the setup's header.
inline constexpr int panelBar = 48;  ///< Over the chat, and the right panel's tabs.
inline constexpr int detailBar = 46; ///< Over a detail or a document: a resume, a knowledge document, the viewer.
inline constexpr int transcriptHeader = 42; ///< Over the live transcript.
inline constexpr int practiceHeader = 56;   ///< Over a mock interview.
inline constexpr int viewerWindowBar = 44;  ///< Over a document shown in a window of its own.
inline constexpr int viewerPageBar = 36;    ///< The viewer's pages and zoom.

/// Controls and rows, by height.
inline constexpr int chipButton = 30;          ///< A button of words in a bar: the live modes, a model, a skill.
inline constexpr int tab = 30;                 ///< A tab of the right panel.
inline constexpr int tabBarChip = 26;          ///< The right panel's Edit.
inline constexpr int compactRow = 30;          ///< A recent chat, a choice of the plus menu's lists.
inline constexpr int sidebarRow = 34;          ///< A section of the sidebar.
inline constexpr int sidebarHeading = 20;      ///< Over the sidebar's recent chats.
inline constexpr int menuRow = 34;             ///< An entry of the chat's plus menu.
inline constexpr int welcomeChip = 34;         ///< A suggestion under the chat's welcome.
inline constexpr int launcherSearch = 44;      ///< The new tab's search.
inline constexpr int liveSelector = 38;        ///< A job's or a resume's choice in the live setup.
inline constexpr int liveFooterButton = 38;    ///< Start and stop under the live setup.
inline constexpr int reasoningRow = 42;        ///< A model's reasoning, in its popover.
inline constexpr int libraryAddButton = 32;    ///< The library's other ways to add.
inline constexpr int signInButton = 46;        ///< The sign-in's buttons.
inline constexpr int signOutRow = 46;          ///< Sign Out, under the settings.
inline constexpr int settingsRow = 52;         ///< A row of the settings.
inline constexpr int settingsIconTile = 32;    ///< The tile of a settings row's symbol.
inline constexpr int revealAnswer = 42;        ///< Reveal Answer under a question card.
inline constexpr int studyRevealAnswer = 52;   ///< Reveal Answer in the daily study.
inline constexpr int zoomFigureHeight = 24;    ///< The viewer's "100%".
inline constexpr int attachmentStatus = 24;    ///< The line that says an attachment is being stored.
inline constexpr int attachmentThumbnail = 24; ///< An image waiting in the composer.
inline constexpr int toolMark = 16;            ///< A tool's state in a chat's answer.
inline constexpr int toolMarkSymbol = 12;      ///< The symbol or spinner in it.
inline constexpr int launcherTile = 82;        ///< A new tab's choice.
inline constexpr int noModelMatches = 72;      ///< Where a search of models found none.
inline constexpr int countrySeparator = 18;    ///< The line after a phone number's country.

/// A column that holds an icon in a row of a list, so that the words after it line up.
inline constexpr int menuIcon = 16;        ///< The library's other ways to add, the skills.
inline constexpr int plusMenuIcon = 18;    ///< The chat's plus menu.
inline constexpr int plusSubMenuIcon = 15; ///< The lists that the plus menu opens.
inline constexpr int selectorIcon = 16;    ///< A live setup's choice.
inline constexpr int checkmark = 14;       ///< A settings popover's chosen mark.
inline constexpr int disclosure = 12;      ///< The chevron of the sidebar's recent chats.

/// Editors that a form shows at a height of their own.
inline constexpr int goalEditor = 180;      ///< The career goal's texts.
inline constexpr int answerEditor = 150;    ///< A question card's answer, written or practised.
inline constexpr int reflectionEditor = 80; ///< A story's reflection.
inline constexpr int reportDetails = 90;    ///< A report's details.
inline constexpr int practiceComposer = 84; ///< The tallest a mock interview's answer grows.
inline constexpr int questionField = 32;    ///< The live question's field, level with its buttons.
inline constexpr int tallestQuestionField = 100;
/// Lists inside a form or a popover, from their least to their most height.
inline constexpr int keyList = 180; ///< An account's access keys.
inline constexpr int tallestKeyList = 280;
inline constexpr int configPreview = 170;       ///< A work memory's configuration.
inline constexpr int folderRows = 190;          ///< The folders of the desktop files.
inline constexpr int shortestFilePreview = 300; ///< A desktop file's preview.
/// The desktop files' cards over the preview, while they scroll.
inline constexpr int shortestConsole = 180;
inline constexpr int tallestConsole = 360;

/// Popovers of the chat's composer and the live setup.
inline constexpr int plusMenu = 278;
inline constexpr int plusMenuNote = 108; ///< The widest of a plus menu entry's note.
inline constexpr int plusMenuList = 220; ///< The tallest of the lists it opens.
inline constexpr int skillList = 244;
inline constexpr int modelList = 342;
inline constexpr int tallestModelList = 356;
inline constexpr int reasoningPanel = 288;
inline constexpr int modelName = 170; ///< The widest of a model's name on its button.
inline constexpr int liveSelectorList = 284;
inline constexpr int tallestLiveSelectorList = 260;
inline constexpr int preferenceMenu = 176; ///< A settings row's choices.
inline constexpr int rolePicker = 140;     ///< A speaker's role.

/// Widths of words, a figure or a picture within a row.
inline constexpr int attachmentTitle = 210; ///< A file's name on its chip.
inline constexpr int tabTitle = 168;        ///< A tab's title.
inline constexpr int launcherBadge = 140;   ///< A folder's name beside a new tab's choice.
inline constexpr int weightCaption = 88;    ///< A rubric's "Weight: 25%".
inline constexpr int levelScore = 28;       ///< A rubric level's "3/5".
inline constexpr int userImage = 92;        ///< An image that the user sent.
inline constexpr int answerImage = 220;     ///< An image in an answer.
inline constexpr int knowledgeSlider = 260; ///< The widest of a knowledge document's slider.
/// The narrowest choice of a new tab, whose words are shorter in Chinese.
inline constexpr int chineseLauncherTile = 108;
inline constexpr int launcherTileWidth = 128;

/// The room that a bubble leaves on the other side, so that the two sides are told apart.
inline constexpr int messageBubbleInset = 90; ///< The user's messages to the AI.
inline constexpr int speechBubbleInset = 90;  ///< What was said, in the live transcript.
inline constexpr int partialSpeechInset = 80; ///< Words still being recognised.

/// Columns and panes.
inline constexpr int sidebar = 234;           ///< The main window's sidebar.
inline constexpr int liveSidebar = 304;       ///< The live setup beside the transcript.
inline constexpr int narrowLiveSidebar = 256; ///< The same in a narrow window.
inline constexpr int settingsColumn = 640;
inline constexpr int studioColumn = 900;     ///< The stories' studio.
inline constexpr int onboardingColumn = 780; ///< The desktop files' first steps.
inline constexpr int splitPreview = 680;     ///< A document's rendering beside its source.
/// The question cards' filters beside their detail: the list column less its insets.
inline constexpr int questionFilters = 300;
inline constexpr int chatColumn = 460;       ///< The widest of the chat beside the right panel.
inline constexpr int chatColumnRoomy = 380;  ///< Its narrowest in a roomy window.
inline constexpr int chatColumnNarrow = 320; ///< Its narrowest otherwise.

/// Widths below which a page or a card rearranges itself.
inline constexpr int narrowLivePage = 720;       ///< The live screen narrows its setup.
inline constexpr int roomyContentArea = 960;     ///< The chat beside the right panel keeps more room.
inline constexpr int narrowJobCard = 560;        ///< A job's card puts its buttons under its title.
inline constexpr int knowledgeHeaderWords = 760; ///< A knowledge document's header shows its actions' words.
/// The chat composer shows the words that it can spare, as beside the right panel of a small window.
inline constexpr int composerWords = 470;
inline constexpr int studyOneRow = 480;     ///< A question card's study shows its buttons in one row.
inline constexpr int roomySignInHero = 540; ///< The sign-in's picture keeps its large title.
inline constexpr int chineseDotNames = 420; ///< The live transcript's header names its audio dots.
inline constexpr int dotNames = 500;

/// Sliders drawn by the screens.
inline constexpr int answerStyleSlider = 22;    ///< The live answer style's height.
inline constexpr double answerStyleKnob = 8;    ///< Its knob's radius.
inline constexpr double answerStyleTrack = 5;   ///< Its track's height.
inline constexpr double answerStyleTravel = 28; ///< The least that the knob travels.
inline constexpr int reasoningSlider = 36;      ///< A model's reasoning effort: its height,
inline constexpr int narrowestReasoningSlider = 32;
inline constexpr double reasoningTrack = 28; ///< its track's height,
inline constexpr double reasoningKnob = 15;  ///< its knob's radius,
inline constexpr double reasoningKnobShadow = 17;
inline constexpr double reasoningStop = 2; ///< and a stop's dot.
/// The glow behind the chat's welcome, from its centre to where it fades out.
inline constexpr double welcomeGlowCentre = 12;
inline constexpr double welcomeGlow = 340;
/// A line of the composer, as its height is foreseen from the length of the draft.
inline constexpr int composerLine = 21;

/// Spinners, by where they turn.
inline constexpr int hintSpinner = 11;     ///< Beside a hint or words being recognised.
inline constexpr int inlineSpinner = 12;   ///< Beside words, in a row or a bar.
inline constexpr int progressSpinner = 14; ///< Beside the desktop files' progress.
inline constexpr int startSpinner = 20;    ///< Under the mark while the program starts.
inline constexpr int paneSpinner = 24;     ///< Alone in a pane.
/// The program's badge and mark.
inline constexpr int interviewerBadge = 15; ///< Beside a mock interviewer's words.
inline constexpr int hintBadge = 16;        ///< Over a hint.
inline constexpr int sidebarBadge = 28;     ///< The sidebar's header.
inline constexpr int signInBadge = 42;      ///< Over the sign-in form.
inline constexpr int aboutBadge = 64;       ///< About.
inline constexpr int startMark = 52;        ///< While the program starts.
/// Dots of a state.
inline constexpr int listeningDot = 8;   ///< The live transcript's: listening, streaming, or neither.
inline constexpr int recordingDot = 8;   ///< A recording being made, over the recordings.
inline constexpr int signalDot = 6;      ///< A signal's badge over the transcript.
inline constexpr int audioDot = 7;       ///< A source of audio over the transcript.
inline constexpr int connectionDot = 7;  ///< The live session's connection over the transcript.
inline constexpr int sidebarLiveDot = 7; ///< The sidebar's live session.
inline constexpr int feedDot = 6;        ///< The teleprompter's feed.
/// People and models.
inline constexpr int accountAvatar = 46;   ///< The settings' account.
inline constexpr int sidebarAvatar = 26;   ///< The sidebar's footer.
inline constexpr int modelIcon = 16;       ///< A model in a list.
inline constexpr int pickerModelIcon = 15; ///< The chosen model, on its button.
/// Pictures of an empty or a waiting pane.
inline constexpr int welcomeIllustration = 136;    ///< The chat's welcome.
inline constexpr int transcriptIllustration = 156; ///< The live transcript before it starts.
inline constexpr int filesIllustration = 152;      ///< The desktop files before a folder is chosen.
inline constexpr int searchIllustration = 92;      ///< A new tab's search that found nothing.
inline constexpr int audioIllustration = 120;      ///< An audio file in the viewer.
/// Art of a choice: a new tab's, a suggestion under the chat's welcome.
inline constexpr int launcherArt = 24;
inline constexpr int shortcutArt = 17;
inline constexpr int socialMark = 18; ///< A service to sign in with.
/// The sign-in's fields: an address or a number, and a code.
inline constexpr int signInField = 46;
inline constexpr int signInCodeField = 56;
/// Editors of a job's sheet.
inline constexpr int jobDescription = 130;
inline constexpr int jobNotes = 70;
/// A settings row's choices, where their words are long: the answer style's.
inline constexpr int wideChoiceMenu = 320;

/// Sheets of one use.
inline constexpr int storyEditor = 720;
inline constexpr int storyEditorHeight = 660;
inline constexpr int storyDraftPicker = 520;
inline constexpr int storyDraftPickerHeight = 420;

/// The teleprompter.
namespace Prompt {
inline constexpr int tool = 30;            ///< A button of its toolbar.
inline constexpr int toolbarInset = 7;     ///< Between the toolbar's buttons and its edges.
inline constexpr int sizeFigure = 24;      ///< The text size between its buttons.
inline constexpr int separatorHeight = 18; ///< A line between the toolbar's groups.
inline constexpr int swatch = 25;          ///< A colour of the palette.
inline constexpr int colorWheel = 17;      ///< The palette's own colour.
inline constexpr int toolColor = 15;       ///< A colour on a button of the toolbar.
inline constexpr int grabBarWidth = 48;
inline constexpr int grabBarHeight = 4;
inline constexpr int grabAreaWidth = 100; ///< Where a click on the grab bar counts.
inline constexpr int grabAreaHeight = 19;
inline constexpr int backdropMargin = 6; ///< Between the backdrop and the panel's sides and bottom.
inline constexpr int toolbarRoom = 58;   ///< Above the backdrop, for the toolbar,
inline constexpr int grabRoom = 10;      ///< or for the grab bar.
inline constexpr int lineMargin = 10;    ///< Around a line for its halo, and for characters that overhang it.
inline constexpr int footRoom = 4;       ///< Below the last line for its halo.
} // namespace Prompt

/// The sizes of the editor sheets, from the narrowest.
namespace Sheet {
inline constexpr int compact = 400; ///< A form of a few fields.
inline constexpr int narrow = 460;
inline constexpr int small = 480;
inline constexpr int medium = 520;
inline constexpr int form = 540; ///< The usual form.
inline constexpr int wide = 620;
inline constexpr int wider = 640;
inline constexpr int widest = 680; ///< Two panes side by side.
/// The list beside a sheet's other pane.
inline constexpr int list = 240;

inline constexpr int shortHeight = 500;
inline constexpr int mediumHeight = 560;
inline constexpr int tallHeight = 580;
inline constexpr int tallerHeight = 600;
} // namespace Sheet
} // namespace Size

struct StatusColors {
    Color bg;
    Color fg;
    bool operator==(const StatusColors &) const = default;
};

/// The colours of a status word's group, whatever its case.
StatusColors statusColors(const QString &status);

} // namespace QuorvantaTheme

namespace Theme = QuorvantaTheme;
