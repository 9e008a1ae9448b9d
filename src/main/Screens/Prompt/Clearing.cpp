#include "Screens/Prompt/Clearing.h"

#include "Screens/Prompt/PromptMetrics.h"
#include "Screens/Prompt/PromptModel.h"

#include <QPaintEvent>
#include <QPainter>

using namespace PromptMetrics;

namespace {

/// Shows on white and on black, in both themes.
constexpr QColor rim(128, 128, 128, 110);

} // namespace

Clearing::Clearing(QWidget &mainWindow, QWidget &panel, const PromptModel &model)
    : QWidget(&mainWindow), m_panel(panel), m_model(model), m_looks([this](ui::Watcher &watcher) {
          watcher.track(
              [this] { std::ignore = std::tuple(m_model.needsClearing(), m_model.expanded(), m_model.paper()); });
          follow();
      })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    mainWindow.installEventFilter(this);
    panel.installEventFilter(this);
    m_looks.react();
}

bool Clearing::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)
        follow();
    return false;
}

void Clearing::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Each piece of a hint repaints some of the card, and tracing the whole outline for that is slow.
    const QRect plainPart =
        rect() - QMargins(Theme::Size::hairline, int(backdropRadius), Theme::Size::hairline, int(backdropRadius));
    if (plainPart.contains(event->rect())) {
        painter.fillRect(event->rect(), m_model.paper());
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(rim);
    painter.setBrush(m_model.paper());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), backdropRadius, backdropRadius);
}

void Clearing::follow()
{
    const QRect onScreen = m_panel.geometry() - backdropMargins(m_model.expanded());
    setGeometry({parentWidget()->mapFromGlobal(onScreen.topLeft()), onScreen.size()});
    setVisible(m_panel.isVisible() && m_model.needsClearing());
    update();
}
