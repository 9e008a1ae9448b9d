/*
 * Lays the teleprompter over the application's main window and checks how each gives way to the
 * other. The main window blanks what lies under the panel's text, follows moves of either window,
 * and restores its content when the panel goes or an opacity is chosen. A dialog hides the panel
 * for as long as it is open.
 */
#include "support/ApplicationFixture.h"

namespace {

struct PromptOverMainWindowTest : testing::Test, ApplicationFixture {
    QWidget &panel = controller.promptPanel();

    /// Whether the main window is plain white under the middle of the panel's text.
    bool isCleared()
    {
        processPendingEvents();
        // The deeper margin at the top leaves out the pinned toolbar.
        const QRect text = panel.geometry() - QMargins(30, 80, 30, 30);
        const QRect under(window.window().mapFromGlobal(text.topLeft()), text.size());
        // Grabbing the widget draws the main window alone, so the panel above it is not in the
        // picture.
        const QImage picture = window.window().grab(under).toImage();
        // A copy has the same size and format, so that the comparison turns on the pixels alone.
        QImage white = picture;
        white.fill(Qt::white);
        return picture == white;
    }
};

} // namespace

TEST_F(PromptOverMainWindowTest, NothingShowsUnderTheTextUntilAnOpacityIsChosen)
{
    settings().set("toolbarPinned", true);
    app.section = WorkspaceSection::live;
    app.togglePanel();
    panel.move(window.window().mapToGlobal(QPoint(20, 250)));
    EXPECT_TRUE(isCleared());
    window.window().move(window.window().pos() - QPoint(60, 60));
    EXPECT_TRUE(isCleared());

    app.togglePanel();
    EXPECT_FALSE(isCleared());
    app.togglePanel();
    EXPECT_TRUE(isCleared());

    WindowDriver toolbar(panel);
    toolbar.click("Text Color & Opacity");
    toolbar.click("Clear");
    toolbar.press(Qt::Key_Escape);
    EXPECT_FALSE(isCleared());
}

TEST_F(PromptOverMainWindowTest, MakesWayForADialogAndComesBack)
{
    app.section = WorkspaceSection::live;
    app.togglePanel();
    panel.move(window.window().geometry().center() - panel.rect().center());
    window.window().activateWindow();
    window.click("Start Live & Record");
    ASSERT_EVENTUALLY(panel.isHidden());
    // The wish to see the panel outlasts its hiding, which is how it can come back after the
    // dialog.
    EXPECT_TRUE(app.panelVisible);
    window.click("Cancel");
    ASSERT_EVENTUALLY(panel.isVisible());
}
