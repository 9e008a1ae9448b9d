/*
 * Makes the leaf views: text, symbols, pictures, shapes, custom painting and progress. Each
 * factory wraps a lambda that creates its element only when a parent is given, so one View can be
 * made more than once. Bound values are stored in the element, which then asks for a repaint, and
 * painting works from those stored fields. Shapes and the progress bar need no class of their own,
 * being composed of simpler views and modifiers.
 */
#include "Design/Kit/Content.h"

#include "Design/Engine/Embedded.h"
#include "Design/Engine/Label.h"
#include "Design/Icons/Glyphs.h"
#include "Design/Kit/Stacks.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QPainter>

#include <cmath>

namespace ui {
namespace {

class Icon final : public Element {
public:
    /// Without a frame, it is a symbol that is as large as the text around it.
    Icon(Element *parent, const Text &name, std::optional<double> frame) : Element(parent), m_frame(frame)
    {
        bind(name, [this](const QString &now) {
            m_name = now;
            prepare();
            update();
        });
    }

private:
    void textStyleChanged() override
    {
        const TextStyle style = textStyle();
        // The drawing is smaller than its frame but larger than the font size: a frame of 20 gives
        // round(17.6) = 18, a font size of 20 gives round(21.6) = 22.
        m_side = m_frame ? iconSide(*m_frame) : symbolSide(style.size.value_or(defaultFontSize));
        m_weight = m_frame ? Weight::Regular : style.weight.value_or(Weight::Regular);
        prepare();
        invalidate();
        update();
    }

    // A framed icon takes up its whole frame, not just the smaller drawing, so the air around it
    // is part of the layout.
    Extent measureWidth() override { return Extent::fixed(static_cast<int>(std::ceil(m_frame.value_or(m_side)))); }
    Extent measureHeight(int) override { return measureWidth(); }
    bool drawsContent() const override { return !m_name.isEmpty(); }

    void paintContent(QPainter &painter, const QRect &bounds) override
    {
        // In less room than m_side the glyph shrinks to fit. Its pixel size then differs from the
        // one prepared, so it is drawn during the paint instead.
        const double side = std::min<double>({m_side, double(bounds.width()), double(bounds.height())});
        QRectF box(0, 0, side, side);
        box.moveCenter(QRectF(bounds).center());
        paintGlyph(painter, box, m_name, painter.pen().color(), static_cast<QFont::Weight>(m_weight));
    }

    /// Has its glyph drawn while the views around it are built and laid out, for its first paint to tint.
    void prepare()
    {
        // The side is 0 until textStyleChanged has run, which calls this again; a name that
        // arrives earlier is only stored.
        if (m_side > 0)
            prepareGlyph(m_name, m_side, devicePixelRatioF(), static_cast<QFont::Weight>(m_weight));
    }

    std::optional<double> m_frame;
    QString m_name;
    double m_side = 0;
    Weight m_weight = Weight::Regular;
};

// Runs the caller's painter under a watcher, so the properties read while painting are the ones
// whose change repaints it.
class Canvas final : public Element {
public:
    Canvas(Element *parent, Painter paint)
        : Element(parent), m_paint(std::move(paint)), m_reads(watch([this](Watcher &) { update(); }))
    {}

private:
    bool drawsContent() const override { return true; }
    void textStyleChanged() override { update(); }

    void paintContent(QPainter &painter, const QRect &bounds) override
    {
        painter.setFont(textStyle().font());
        m_reads.track([&] { m_paint(painter, bounds); });
    }

    Painter m_paint;
    Watcher &m_reads;
};

class Picture final : public Element {
public:
    Picture(Element *parent, const Bound<QImage> &image, Scaling scaling) : Element(parent), m_scaling(scaling)
    {
        semantics().role = Role::Image;
        bind(image, [this](const QImage &now) {
            m_image = now;
            // A new image of the same size would pass the size check in paintContent, and the old
            // picture would stay.
            m_scaled = {};
            invalidate();
            update();
        });
    }

private:
    Extent measureWidth() override { return Extent::flexible(qRound(m_image.deviceIndependentSize().width())); }
    Extent measureHeight(int width) override
    {
        const bool fits = m_scaling == Scaling::Fit && !m_image.isNull();
        // An image of 400 by 300 offered a width of 200 asks for a height of 150. The null check
        // also keeps this from dividing by zero.
        return Extent::flexible(fits ? qRound(double(width) * m_image.height() / m_image.width()) : 0);
    }
    bool drawsContent() const override { return !m_image.isNull(); }

    void paintContent(QPainter &painter, const QRect &bounds) override
    {
        // Scaled once and smoothly: the painter's own scaling turns photographs grainy.
        const double ratio = devicePixelRatioF();
        const Qt::AspectRatioMode mode =
            m_scaling == Scaling::Fit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding;
        // In device pixels: an image of 400 by 200 in bounds of 100 by 100 at ratio 2 becomes 200
        // by 100 for Fit and 400 by 200 for Fill.
        const QSize pixels = m_image.size().scaled(bounds.size() * ratio, mode);
        // QImage::size() counts device pixels whatever its ratio, so this compares like with like;
        // a resize or a move to a screen of another ratio scales afresh, from the original.
        if (m_scaled.size() != pixels) {
            m_scaled = m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_scaled.setDevicePixelRatio(ratio);
        }
        // Fill makes the picture larger than the bounds in one direction, and the clip cuts off
        // what hangs over.
        painter.setClipRect(bounds, Qt::IntersectClip);
        painter.drawImage(aligned(pixels / ratio, bounds, Align::Center).topLeft(), m_scaled);
    }

    Scaling m_scaling;
    QImage m_image;
    QImage m_scaled;
};

// The angle follows from the time since construction, not from a count of frames, so late or
// missed ticks don't slow the turning.
class Spinner final : public Element {
public:
    explicit Spinner(Element *parent) : Element(parent)
    {
        semantics().role = Role::ProgressBar;
        m_age.start();
    }

private:
    static constexpr int frameMilliseconds = 25;
    static constexpr int turnMilliseconds = 900;

    bool drawsContent() const override { return true; }
    // The timer runs only while the spinner is shown, so a hidden one causes no wakeups.
    void showEvent(QShowEvent *) override { m_frames.start(frameMilliseconds, this); }
    void hideEvent(QHideEvent *) override { m_frames.stop(); }
    void timerEvent(QTimerEvent *) override { update(); }

    void paintContent(QPainter &painter, const QRect &bounds) override
    {
        constexpr int fullCircle = 360 * 16;
        const double line = std::max(1.5, bounds.width() / 9.0);
        // A pen is centred on its path, so half the line falls outside the ring; the inset keeps
        // it within the bounds.
        const QRectF ring = QRectF(bounds).adjusted(line, line, -line, -line);
        const Color ink = painter.pen().color();
        painter.setPen(QPen(ink.opacity(0.16).resolve(), line));
        painter.drawEllipse(ring);
        painter.setPen(QPen(ink.opacity(0.8).resolve(), line, Qt::SolidLine, Qt::RoundCap));
        // Qt counts angles in sixteenths of a degree, anticlockwise, hence the minus sign below.
        // After 1125 ms the remainder is 225, which gives 225 * 5760 / 900 = 1440, a quarter turn
        // clockwise. The arc spans 108 degrees.
        const int turned = static_cast<int>(m_age.elapsed() % turnMilliseconds) * fullCircle / turnMilliseconds;
        painter.drawArc(ring, -turned, fullCircle * 3 / 10);
    }

    QElapsedTimer m_age;
    QBasicTimer m_frames;
};

} // namespace

View label(Text text)
{
    return View::fromElement([text = std::move(text)](Element *parent) {
        auto *made = new Label(parent);
        made->bind(text, [made](const QString &now) { made->setText(now); });
        return made;
    });
}

View icon(Text symbol)
{
    return View::fromElement([=](Element *parent) { return new Icon(parent, symbol, {}); });
}

View icon(Text symbol, Number size)
{
    // The size goes in as the font size, which the frameless Icon reads back from its text style.
    return icon(std::move(symbol)).font(std::move(size));
}

View glyph(Text name, double size)
{
    return View::fromElement([=](Element *parent) { return new Icon(parent, name, size); });
}

View iconLabel(Text symbol, Text text, int spacing)
{
    return row({icon(std::move(symbol)), label(std::move(text))}).spacing(spacing);
}

View image(Bound<QImage> image, Scaling scaling)
{
    return View::fromElement([=](Element *parent) { return new Picture(parent, image, scaling); });
}

View rectangle(Paint fill, double radius)
{
    // The element itself paints nothing; the shape is its background.
    return View::fromElement([](Element *parent) { return new Element(parent); }).background(std::move(fill), radius);
}

View circle(Paint fill, int diameter)
{
    return rectangle(std::move(fill), capsule).frame(diameter, diameter);
}

View canvas(Painter paint)
{
    return View::fromElement([=](Element *parent) { return new Canvas(parent, paint); });
}

View embed(std::function<QWidget *(Element &)> make)
{
    return View::fromElement([=](Element *parent) { return new Embedded(parent, make); });
}

View spinner(int diameter)
{
    return View::fromElement([](Element *parent) { return new Spinner(parent); })
        .frame(diameter, diameter)
        .accessibleName(text("加载中", "Loading"));
}

View progressBar(Number fraction, Text name, Paint tint)
{
    constexpr int thickness = 5;
    // Clamped for both the painting and the screen reader: -0.2 gives 0, 1.4 gives 1, and NaN
    // gives 0 because it fails the comparison.
    const auto done = [fraction] { return fraction() > 0 ? std::min(fraction(), 1.0) : 0.0; };
    return canvas([done, tint](QPainter &painter, const QRectF &bounds) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint().resolve());
        const double radius = bounds.height() / 2;
        painter.drawRoundedRect(
            QRectF(bounds.topLeft(), QSizeF(bounds.width() * done(), bounds.height())), radius, radius);
    })
        .background(Theme::ink.opacity(0.1), capsule)
        .frame({.idealWidth = 120, .minHeight = thickness, .maxHeight = thickness})
        .role(Role::ProgressBar)
        .accessibleName(std::move(name))
        .accessibleFraction(done);
}

} // namespace ui
