/*
 * Plays the steps of a scene on the running application and saves pictures of the result. Steps
 * act on front(), which is the main window until turnTo or turnToTeleprompter fills m_otherWindow.
 * Some leave a widget in m_clicked, m_trayMenu or m_atEnd, which photograph puts back in place
 * after each resize. It then takes each theme's picture through settledPicture, which waits for
 * the display to stand still. A wait in vain or a failed save throws, and play then gives up the
 * act.
 */
#include "Stage.h"

#include "Design/DesktopAppearance.h"
#include "Design/Engine/ScrollArea.h"
#include "Design/Theme.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Prompt/PromptSettings.h"
#include "Shell/StatusItem.h"
#include "support/SampleDocuments.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace {

// The larger comes last, so photograph leaves the window as the next scene expects it. File names
// carry only the width, so two sizes of equal width would overwrite each other.
constexpr QSize windowSizes[] = {{980, 660}, {1180, 760}};
/// Nothing tells that replies, workers and the web engine have all finished, so a picture must stay the same this long.
constexpr Duration stillness = 150ms;
/// A spinner never stands still.
constexpr int mostAttempts = 6;

// Runs as the argument of the base's constructor, so language and shade are set before the
// application fixture is built.
WorkspaceSetup setupFor(const QString &language, bool signedIn)
{
    DesktopL10n::install();
    DesktopL10n::setting() = language;
    // Until an opacity is chosen, the main window blanks itself under the teleprompter, which is pictured apart.
    PromptSettings().setShade(0);
    // Any language but "zh" gets the English service: "ja" does too.
    const auto spoken = language == u"zh" ? standin::Language::chinese : standin::Language::english;
    return {.signedIn = signedIn, .service = {.language = spoken, .sampleData = true}};
}

void require(const std::function<bool()> &condition, const QString &what)
{
    if (!waitUntil(condition))
        throw std::runtime_error(u"Waited in vain for \"%1\"."_s.arg(what).toStdString());
}

/// The window under its menus, tooltips and dialogs, and under `above`.
QImage pictureWithPopups(QWidget &window, QWidget *above)
{
    // Also the order of painting: the window first, so that the others cover it.
    QList<QWidget *> windows{&window};
    QRect bounds = window.geometry();
    for (QWidget *other : QApplication::topLevelWidgets()) {
        // A dialog may have any widget inside the window as its parent, hence the comparison with
        // that parent's window. A menu without such a parent is found as the active popup.
        const bool isOwn = other->parentWidget() && other->parentWidget()->window() == &window;
        if (other->isVisible() && (isOwn || other == above || other == QApplication::activePopupWidget())) {
            windows.append(other);
            // A popup may reach past the window: 40 pixels beyond the right edge of a 980 wide
            // window make the picture 1020 wide.
            bounds |= other->geometry();
        }
    }
    QImage picture(bounds.size() * window.devicePixelRatio(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(window.devicePixelRatio());
    // A new QImage holds arbitrary pixels. Those that no window covers would otherwise differ from
    // one picture to the next and spoil the comparison in settledPicture.
    picture.fill(Theme::sidebar.resolve());
    QPainter painter(&picture);
    for (QWidget *shown : windows)
        painter.drawPixmap(shown->geometry().topLeft() - bounds.topLeft(), shown->grab());
    return picture;
}

} // namespace

Stage::Stage(const QString &language, bool signedIn) : ApplicationFixture(setupFor(language, signedIn))
{
    window.resize(windowSizes[1]);
    // Only the wait matters here; the picture is dropped.
    settledPicture();
}

void Stage::turnToTeleprompter()
{
    app.showPanel();
    m_otherWindow.emplace(controller.promptPanel());
    m_otherIsSized = false;
}

void Stage::turnBackUnderTeleprompter()
{
    // From here front() is the main window again, and settledPicture paints m_above over it.
    m_otherWindow.reset();
    m_above = &controller.promptPanel();
    // Over the window rather than where a screen larger than it centres them both.
    const QRect frame = window.window().geometry();
    m_above->move(frame.left() + (frame.width() - m_above->width()) / 2, frame.top() + 60);
}

void Stage::turnTo(const ui::View &view)
{
    m_otherWindow.emplace(view, windowSizes[0]);
    m_otherIsSized = true;
}

void Stage::click(const QString &words, int index)
{
    // Looked up before the click, which may take the words off the screen. If it destroys the
    // widget, the QPointer turns null and photograph passes over it.
    m_clicked = &front().get(words, index);
    front().click(words, index);
}

void Stage::clickInstead(const QString &words, int index)
{
    escape();
    click(words, index);
}

void Stage::submit(const QString &field, const QString &content)
{
    front().fill(field, content);
    front().press(Qt::Key_Return);
}

void Stage::showTooltip(const QString &words)
{
    QWidget &control = front().get(words);
    const QPoint middle = control.rect().center();
    // Sent directly, so that no hover delay has to pass.
    QHelpEvent event(QEvent::ToolTip, middle, control.mapToGlobal(middle));
    QCoreApplication::sendEvent(&control, &event);
}

void Stage::openTrayMenu()
{
    m_trayMenu = controller.status().trayIcon().contextMenu();
    // Unlike exec, popup returns at once, so the scene goes on with the menu open. m_trayMenu must
    // be set by now, because trayMenuPlace measures it.
    m_trayMenu->popup(trayMenuPlace());
}

QPoint Stage::trayMenuPlace()
{
    // With the window at 0,0 and 1180 wide, right is 1179, so a menu 200 wide lands at 971,8.
    return window.window().geometry().topRight() + QPoint(-m_trayMenu->sizeHint().width() - 8, 8);
}

void Stage::waitFor(const QString &words)
{
    require([&] { return front().shows(words); }, words);
}

void Stage::hold(const std::string &route)
{
    held = service.holdNext(route);
}

void Stage::refuse(const std::string &route)
{
    const QString reason = text("服务暂时不可用，请稍后再试。", "The service is busy. Try again in a moment.")();
    service.replaceAlways(route, standin::Reply::refusal(503, reason.toStdString()));
}

void Stage::distrustService()
{
    // emplace keeps the present configuration in m_trusting, and only the copy loses its caFile.
    // Call recover before calling this again, or the distrusting one is what gets kept.
    Configuration distrusting = m_trusting.emplace(configuration());
    distrusting.caFile.clear();
    setConfiguration(distrusting);
}

void Stage::recover()
{
    // The exchange empties m_trusting, so a further recover leaves the configuration alone.
    if (m_trusting)
        setConfiguration(*std::exchange(m_trusting, std::nullopt));
    service.stopSteering();
    if (held)
        held->release();
}

void Stage::hearQuestion(const QString &question)
{
    // Counted before speaking, so that hints to earlier questions don't end the wait: with two
    // there, a third must come, and its generation must be over.
    const qsizetype before = app.hints.value().size();
    say(0, question);
    require([&] { return app.hints.value().size() > before && !app.generating; }, question);
}

void Stage::openUpload(const QString &extension)
{
    // Opens every upload with this extension. If there is none, nothing opens and nothing is
    // thrown.
    for (const UploadedDocument &document : await(app.api.repository.documents())) {
        if (const auto source = DesktopDocumentSource::remoteUploaded(document); source.fileExtension() == extension)
            app.openDocumentArtifact(source);
    }
}

void Stage::openFile(const QString &path)
{
    app.openDocumentArtifact(DesktopDocumentSource::localFile(path));
}

void Stage::attachFiles()
{
    window.drop(text("求职工具", "Career Tools")(),
        {files.write(text("项目笔记.md", "project-notes.md")()),
            files.write(text("岗位描述.txt", "job-description.txt")()),
            writePicture(files.path(u"whiteboard.png"_s), 640, 480)});
}

void Stage::dragFileIn()
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(files.write("resume.pdf"))});
    QDragEnterEvent enter(front().window().rect().center(), Qt::CopyAction, &data, Qt::LeftButton, {});
    // sendEvent returns after the event is handled, so the data may live on the stack. No drop
    // follows: the drag stays over the window until dragFileOut.
    QCoreApplication::sendEvent(front().window().windowHandle(), &enter);
}

void Stage::dragFileOut()
{
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(front().window().windowHandle(), &leave);
}

void Stage::showEndOfText()
{
    // Only remembers the view, the last visible one if there are several; photograph does the
    // scrolling.
    for (QPlainTextEdit *view : front().window().findChildren<QPlainTextEdit *>()) {
        if (view->isVisible())
            m_atEnd = view;
    }
}

void Stage::photograph(const QString &stem)
{
    for (const QSize size : windowSizes) {
        // A tooltip stays where it was shown; the pointer would not stay over what a new size moves away.
        if (window.window().size() != size) {
            // At once: hideText fades it out a while later.
            for (QWidget *shown : QApplication::topLevelWidgets()) {
                // QTipLabel is private to Qt, so it can only be recognised by its class name.
                if (shown->inherits("QTipLabel"))
                    shown->hide();
            }
        }
        window.resize(size);
        if (m_trayMenu && m_trayMenu->isVisible())
            m_trayMenu->move(trayMenuPlace());
        if (m_otherWindow && m_otherIsSized)
            m_otherWindow->resize(size);
        if (m_clicked && m_clicked->isVisible()) {
            ui::ScrollArea::bringIntoSight(*m_clicked);
            // The pointer rests on what was clicked, so that a tooltip due shows beside it at this size too.
            QTest::mouseMove(
                m_clicked->window()->windowHandle(), m_clicked->mapTo(m_clicked->window(), m_clicked->rect().center()));
        }
        if (m_atEnd && m_atEnd->isVisible()) {
            // The scroll bar's maximum depends on the layout at the new size, which has to be
            // finished first.
            ui::settle();
            m_atEnd->verticalScrollBar()->setValue(m_atEnd->verticalScrollBar()->maximum());
        }
        for (const QString &theme : {u"dark"_s, u"light"_s}) {
            DesktopAppearance::setting() = theme;
            // For example "main-chat-en-dark-980.png". The width is the main window's, even when
            // the teleprompter with its own size is pictured.
            const QString path = u"%1-%2-%3.png"_s.arg(stem, theme).arg(size.width());
            if (!settledPicture().save(path))
                throw std::runtime_error("Cannot write " + path.toStdString());
        }
    }
}

QImage Stage::settledPicture()
{
    QImage picture;
    for (int attempt = 0; attempt < mostAttempts; ++attempt) {
        ui::settle();
        // The new picture goes into `picture` and the one before it comes out. The first is
        // compared with a null image, so at least two are taken. After six without a match the
        // last one is returned, with no error.
        if (const QImage before =
                std::exchange(picture, pictureWithPopups(front().window(), m_otherWindow ? nullptr : m_above));
            picture == before)
            break;
        await(sleepFor(stillness));
    }
    return picture;
}
