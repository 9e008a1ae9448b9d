#include "Design/Composer/Composer.h"
#include "Design/Kit.h"
#include "support/Measure.h"
#include "support/Views.h"

#include <QLineEdit>
#include <QTextEdit>

using namespace ui;

namespace {

constexpr int paintCount = 300;

/// The processor time of each repaint of `widget`, which the caret's blinking asks for twice a second while the window
/// stands idle with an empty field in focus.
QList<double> repaints(QWidget *widget)
{
    QList<double> paints;
    for (int paint = 0; paint < paintCount; ++paint)
        paints.append(threadMillisecondsOf([widget] { widget->repaint(); }));
    return paints;
}

} // namespace

SCENARIO(PlaceholderPaint)
{
    QProperty<QString> draft;
    const Text placeholder = text("输入你的问题，Shift+Enter 换行，Enter 发送",
        "Ask anything about your interview preparation. Shift+Return for a new line, Return to send.");
    WindowDriver chat(composer(draft, {.placeholder = placeholder, .minHeight = 60}).padding(20), {760, 140});
    report("The empty composer, a paint of its placeholder, median",
        percentile(repaints(chat.window().findChild<QTextEdit *>()->viewport()), 0.5), 0.1, "ms");

    QProperty<QString> query;
    WindowDriver search(
        searchField(query, text("搜索岗位、公司或地点", "Search jobs, companies or places")).padding(20), {420, 80});
    report("An empty search field, a paint of its placeholder, median",
        percentile(repaints(search.window().findChild<QLineEdit *>()), 0.5), 0.1, "ms");
}
