/*
 * Paints text into a transparent picture, cuts it with `ui::trimmed`, and checks at two device
 * pixel ratios that the cut piece, drawn at its offset, gives the same pixels as the whole.
 */
#include "Design/TextLines.h"
#include "support/Testing.h"

#include <QPainter>

TEST(KitText, APictureCutToWhatWasDrawnPaintsAsTheWholeDid)
{
    for (const qreal ratio : {1.0, 2.0}) {
        const auto blank = [ratio] {
            QPixmap picture(QSize(300, 80) * ratio);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            return picture;
        };
        QPixmap whole = blank();
        QPainter(&whole).drawText(QPointF(37.3, 41), u"Ask anything 面试"_s);
        const ui::TrimmedPicture part = ui::trimmed(whole);
        EXPECT_LT(part.picture.width(), whole.width() / 2) << ratio;
        EXPECT_LT(part.picture.height(), whole.height() / 2) << ratio;

        QPixmap fromWhole = blank(), fromPart = blank();
        QPainter(&fromWhole).drawPixmap(0, 0, whole);
        QPainter(&fromPart).drawPixmap(part.offset, part.picture);
        EXPECT_EQ(fromPart.toImage(), fromWhole.toImage()) << ratio;
        // With nothing drawn there is nothing to keep, so the picture comes back null.
        EXPECT_TRUE(ui::trimmed(blank()).picture.isNull());
    }
}
