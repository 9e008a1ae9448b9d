/*
 * Declares the commands once and arranges them into the window's menu bar and the list for the
 * tray's menu. `Commands` is a short-lived catalogue: the menu functions copy entries out of it,
 * adding keys where wanted, and `populate` turns the copies into actions. A chosen entry calls the
 * controller, the workspace or its navigation, except for the editing entries, which send a key
 * press to the focused field, and quitting, which ends the event loop.
 */
#include "Shell/Menus.h"

#include "Platform/SystemPreferences.h"
#include "Session/Workspace.h"
#include "Shell/DesktopApp.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace {

// Has no action, which is how `populate` recognises a separator.
const MenuCommand separator;

/// What the menu bar and the tray's menu choose from.
struct Commands {
    // The two references stay first, since the initialisers of the commands below use them and
    // members are initialised in order of declaration.
    DesktopApp &controller;
    Workspace &app = controller.workspace();

    const MenuCommand newChat = navigation(text("新聊天", "New Chat"), &Navigation::startNewChat);
    const MenuCommand toggleSidebar = navigation(text("显示或隐藏侧边栏", "Toggle Sidebar"),
        [](Navigation &place) { place.sidebarCollapsed = !place.sidebarCollapsed; });
    const MenuCommand jumpJobs = jump(text("目标岗位", "Target Jobs"), WorkspaceSection::jobs);
    const MenuCommand jumpResumes = jump(title(WorkspaceSection::resumes), WorkspaceSection::resumes);
    const MenuCommand jumpLibrary = jump(text("资料库", "Library"), WorkspaceSection::library);
    const MenuCommand jumpLive = jump(text("面试实时提词", "Interview Prompt"), WorkspaceSection::live);
    const MenuCommand jumpInterviews = jump(text("模拟面试", "Mock Interview"), WorkspaceSection::interviews);
    const MenuCommand jumpStories = jump(text("面经市场", "Story Market"), WorkspaceSection::stories);
    const MenuCommand jumpTools = jump(title(WorkspaceSection::tools), WorkspaceSection::tools);
    const MenuCommand jumpSettings = jump(text("设置…", "Settings…"), WorkspaceSection::settings);
    const MenuCommand jumpLocalContext =
        navigation(text("桌面资料接入", "Desktop Files"), &Navigation::openLocalContext);
    // Goes straight to the workspace, without the session check that `navigation` makes.
    const MenuCommand toggle{
        text("显示或隐藏提词器", "Show / Hide Teleprompter"), std::bind_front(&Workspace::togglePanel, &app)};
    // Only ends the event loop; `Delegate::run` does the shutting down once `exec` has returned.
    const MenuCommand quit{text("退出 Quorvanta", "Quit Quorvanta"), [] { QCoreApplication::exit(); }};

    MenuCommand calling(const Phrase &title, void (DesktopApp::*action)()) const
    {
        // Binds the controller's address and nothing of `Commands`, so the entry still works after
        // the catalogue is gone.
        return {title, std::bind_front(action, &controller)};
    }

    /// Signed out, it only brings the window forward.
    MenuCommand navigation(const Phrase &title, std::function<void(Navigation &)> go) const
    {
        // The capture refers to the workspace itself, not to this struct's member, for the same
        // reason. The session is checked at each click, so an entry made before sign-in works
        // after it.
        return {title, [&app = app, go] {
                    if (app.session.value())
                        go(app);
                    app.showHome();
                }};
    }

    MenuCommand jump(const Phrase &title, WorkspaceSection section) const
    {
        return navigation(title, [section](Navigation &place) { place.goTo(section); });
    }
};

// Works on a copy, so the catalogue's entry stays without keys. The tray's list uses those bare
// entries: the same keys on two application-wide actions would be ambiguous to Qt, which then
// triggers neither.
MenuCommand withKeys(MenuCommand command, QKeyCombination keys)
{
    command.keys = keys;
    return command;
}

/// Fields know these keys themselves, so the menu only shows them, and presses them when it is clicked.
MenuCommand editing(DesktopApp &controller, const Phrase &title, QKeyCombination keys)
{
    // Qt shows what follows the tab in the shortcut column. `keys` of the command stays empty, so
    // the action does not take the key press away from the field that has the focus.
    return {[=] { return title() + u'\t' + shortcutText(keys); },
        [&controller, keys] {
            // May live on the stack, because `sendEvent` delivers it before returning; `postEvent`
            // would need one on the heap.
            QKeyEvent press(QEvent::KeyPress, keys.key(), keys.keyboardModifiers());
            // The field is looked up at the click, and only in the main window. With no focused
            // widget there, the click does nothing.
            if (QWidget *field = controller.mainWindow().focusWidget())
                QCoreApplication::sendEvent(field, &press);
        }};
}

// Hide takes away the teleprompter as well as the main window, whereas Close Window in
// `windowMenu` leaves the teleprompter alone.
QList<MenuCommand> applicationMenu(const Commands &all)
{
    return {
        all.calling(text("关于 Quorvanta", "About Quorvanta"), &DesktopApp::about),
        separator,
        withKeys(all.jumpSettings, Qt::CTRL | Qt::Key_Comma),
        separator,
        withKeys(all.calling(text("隐藏 Quorvanta", "Hide Quorvanta"), &DesktopApp::hide), Qt::CTRL | Qt::Key_H),
        withKeys(all.quit, Qt::CTRL | Qt::Key_Q),
    };
}

QList<MenuCommand> editMenu(DesktopApp &controller)
{
    return {
        editing(controller, text("撤销", "Undo"), Qt::CTRL | Qt::Key_Z),
        editing(controller, text("重做", "Redo"), Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
        separator,
        editing(controller, text("剪切", "Cut"), Qt::CTRL | Qt::Key_X),
        editing(controller, text("复制", "Copy"), Qt::CTRL | Qt::Key_C),
        editing(controller, text("粘贴", "Paste"), Qt::CTRL | Qt::Key_V),
        editing(controller, text("全选", "Select All"), Qt::CTRL | Qt::Key_A),
    };
}

QList<MenuCommand> goMenu(const Commands &all)
{
    return {
        withKeys(all.newChat, Qt::CTRL | Qt::Key_N),
        withKeys(all.toggleSidebar, Qt::CTRL | Qt::Key_Backslash),
        separator,
        withKeys(all.jumpJobs, Qt::CTRL | Qt::SHIFT | Qt::Key_2),
        withKeys(all.jumpResumes, Qt::CTRL | Qt::SHIFT | Qt::Key_3),
        withKeys(all.jumpLibrary, Qt::CTRL | Qt::SHIFT | Qt::Key_4),
        withKeys(all.jumpLive, Qt::CTRL | Qt::SHIFT | Qt::Key_5),
        withKeys(all.jumpInterviews, Qt::CTRL | Qt::SHIFT | Qt::Key_6),
        withKeys(all.jumpStories, Qt::CTRL | Qt::SHIFT | Qt::Key_7),
        withKeys(all.jumpLocalContext, Qt::CTRL | Qt::SHIFT | Qt::Key_8),
        // No sidebar entry leads there.
        withKeys(all.jumpTools, Qt::CTRL | Qt::SHIFT | Qt::Key_9),
    };
}

// `teleprompterMenuKeys` are also the keys that `DesktopApp::registerShortcut` advertises when the
// global hot key could not be registered, so they have to work from this menu.
QList<MenuCommand> windowMenu(const Commands &all)
{
    return {
        withKeys(all.calling(text("打开主窗口", "Open Main Window"), &DesktopApp::showMain), Qt::CTRL | Qt::Key_1),
        withKeys(all.toggle, teleprompterMenuKeys),
        withKeys(all.calling(text("最小化", "Minimize"), &DesktopApp::minimize), Qt::CTRL | Qt::Key_M),
        withKeys(all.calling(text("关闭窗口", "Close Window"), &DesktopApp::closeWindow), Qt::CTRL | Qt::Key_W),
    };
}

} // namespace

QWidget *makeMenuBar(DesktopApp &controller)
{
    // May go when this function returns, but the controller and its workspace must outlive the
    // menus, whose actions refer to them.
    const Commands all{controller};
    auto *bar = new QMenuBar;
    // Keeps the bar a widget inside the window, where `DesktopApp::windowContent` places it, even
    // on a desktop that has a global menu bar.
    bar->setNativeMenuBar(false);
    // Each menu is added untitled, as `populate` sets the title and keeps it up to date.
    populate(*bar->addMenu(QString()), u"Quorvanta"_s, applicationMenu(all));
    populate(*bar->addMenu(QString()), text("编辑", "Edit"), editMenu(controller));
    populate(*bar->addMenu(QString()), text("前往", "Go"), goMenu(all));
    populate(*bar->addMenu(QString()), text("窗口", "Window"), windowMenu(all));
    return bar;
}

QList<MenuCommand> statusCommands(DesktopApp &controller)
{
    const Commands all{controller};
    MenuCommand stopItem = all.calling(text("停止转写", "Stop Live Transcription"), &DesktopApp::stop);
    // Set on a copy, as the catalogue is const. The entry shows only while `streaming` is true.
    stopItem.visible = all.app.streaming;
    return {
        all.calling(text("打开 Quorvanta", "Open Quorvanta"), &DesktopApp::showMain),
        all.toggle,
        stopItem,
        separator,
        all.newChat,
        all.jumpLive,
        all.jumpInterviews,
        all.jumpJobs,
        all.jumpResumes,
        all.jumpLibrary,
        all.jumpStories,
        all.jumpLocalContext,
        separator,
        all.quit,
    };
}
