#pragma once

#include "shake/Journal.h"
#include "shake/Material.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QMenu;

/// Pointer and keyboard, used at random on what lies in front in a window. It knows no screen, so a new one is shaken
/// as soon as it can be reached. All input enters through the window, as the platform's does.
class Hands {
public:
    Hands(Dice &dice, Material &material, Journal &journal);

    /// Works on the open menu, or else on the topmost sheet or popover of `window`, or else on `window`. The journal
    /// lists the controls used there, and the tabs chosen there, under `place`.
    void turnTo(QWidget &window, const QString &place);

    /// Prefers the controls that were used least, which is what leads deep into a screen.
    void useControl();
    void clickAnywhere();
    void hover();
    /// `meanwhile` happens while the button is down.
    void drag(const std::function<void()> &meanwhile);
    void scroll();
    void pressKey();
    void type();
    void paste();
    void drop();
    /// Asks for all that a screen reader would, and has it press something.
    void useScreenReader();

private:
    void chooseFrom(QMenu &menu);
    void fillIn();
    void press(QKeyCombination keys);
    void click(QPoint point, Qt::MouseButton button = Qt::LeftButton);
    QPoint somewhere();
    QWindow *window() const;
    void note(const QString &action, QPoint point);
    void endStrandedDrag();

    Dice &m_dice;
    Material &m_material;
    Journal &m_journal;
    /// Any input may close it.
    QPointer<QWidget> m_front;
    QPointer<QWidget> m_window;
    QString m_place;
    QString m_lastUsed;
    QHash<QString, int> m_uses;
    /// Keeps turning in the nested loop of a drag.
    QTimer m_dragWatch;
};
