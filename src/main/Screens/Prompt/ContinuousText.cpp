#include "Screens/Prompt/ContinuousText.h"

#include "Design/Engine/Element.h"
#include "Design/Kit/Scrolling.h"
#include "Screens/Prompt/Halo.h"
#include "Screens/Prompt/PromptSettings.h"
#include "Screens/Prompt/Reader.h"

#include <QCache>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

using namespace ui;

namespace {

/// Room below the last line for its halo.
constexpr int footRoom = Theme::Size::Prompt::footRoom;
/// Room around a line for its halo, and for characters that overhang it.
constexpr int lineMargin = Theme::Size::Prompt::lineMargin;
constexpr qsizetype cachedBytes = 16 << 20;

Halo haloFor(const QColor &ink)
{
    constexpr double drop = 0.7;
    return isDarkInk(ink) ? Halo{Theme::white.opacity(0.42).resolve(), 1.5, drop}
                          : Halo{Theme::black.opacity(0.62).resolve(), 2.2, drop};
}

QImage pictureOf(const Reader::Line &line, const Reading &reading, double pixelRatio)
{
    QTextLayout layout(line.text, Reader::font(reading, line.isQuestion));
    layout.beginLayout();
    const QTextLine shaped = layout.createLine();
    layout.endLayout();

    const QSizeF size(shaped.naturalTextWidth() + 2 * lineMargin, line.height + 2 * lineMargin);
    QImage picture((size * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);

    QPainter painter(&picture);
    painter.setPen(reading.ink);
    const int baseline = lineMargin + QFontMetrics(layout.font()).ascent();
    shaped.draw(&painter, {lineMargin, baseline - shaped.ascent()});
    painter.end();
    haloFor(reading.ink).addTo(picture);
    return picture;
}

/// As tall as the whole text, but paints only the lines in sight, each from a picture that is made once.
class Canvas final : public Element {
public:
    Canvas(Element *parent, const Reader &reader) : Element(parent), m_reader(reader), m_pictures(cachedBytes)
    {
        semantics().role = Role::Text;
        bind(Bound<std::optional<Reading>>(reader.input),
            [this](const std::optional<Reading> &now) { follow(now.value_or(Reading())); });
        // The lines of a long text that come in the turns after it: those above stay as they were.
        bind(Bound<int>(reader.brokenHeight), [this](int broken) {
            const int unchangedHeight = std::min(m_brokenHeight, broken) - lineMargin;
            m_brokenHeight = broken;
            m_settledHeight = m_reader.settledHeight();
            invalidate();
            update(rect().adjusted(0, std::max(0, unchangedHeight), 0, 0));
        });
    }

    QString shownText() const override { return (m_reading.question + u'\n' + m_reading.answer).trimmed(); }

private:
    void follow(const Reading &reading)
    {
        const int unchangedHeight = reading.continues(m_reading) ? m_settledHeight - lineMargin : 0;
        m_reading = reading;
        m_settledHeight = m_reader.settledHeight();
        invalidate();
        update(rect().adjusted(0, unchangedHeight, 0, 0));
    }

    Extent measureHeight(int) override
    {
        return Extent::fixed(m_reader.fullHeight.valueBypassingBindings() + footRoom);
    }

    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QRect dirty = event->rect();
        for (const Reader::Line &line : m_reader.linesBetween(dirty.top() - lineMargin, dirty.bottom() + lineMargin))
            painter.drawImage(-lineMargin, line.top - lineMargin, picture(line));
    }

    QImage picture(const Reader::Line &line)
    {
        const size_t look = qHashMulti(0, m_reading.size, m_reading.ink.rgb(), line.isQuestion, devicePixelRatioF());
        const std::pair key(look, line.text);
        if (const QImage *kept = m_pictures.object(key))
            return *kept;
        QImage made = pictureOf(line, m_reading, devicePixelRatioF());
        m_pictures.insert(key, new QImage(made), made.sizeInBytes());
        return made;
    }

    const Reader &m_reader;
    Reading m_reading;
    int m_settledHeight = 0;
    int m_brokenHeight = 0;
    QCache<std::pair<size_t, QString>, QImage> m_pictures;
};

} // namespace

View continuousText(const Reader &reader)
{
    return [&reader] {
        const Scroller scroller;
        const auto shown = [&reader] { return reader.input.value().value_or(Reading()); };
        return scroll(View::fromElement([&reader](Element *parent) { return new Canvas(parent, reader); }),
            {.scroller = scroller})
            .dark([=] { return !isDarkInk(shown().ink); })
            .onChange([=] { return shown().revision; }, [=] { scroller.scrollToTop(); });
    };
}
